#pragma once

#include <QList>
#include <chrono>
#include <memory>
#include <optional>

#include <qcorotask.h>

#include "core/vpn/VPNStateServiceProtocol.h"
#include "platform/systemvpn/NEVPNStatus.h"

class Clock;
class ClockTimer;
class NetworkReachabilityServiceProtocol;
class ServersServiceProtocol;
class StateServiceProtocol;
class UserDefaultsStorageProtocol;
class VPNStatusServiceProtocol;

struct StateMachineTiming
{
    // Quiet time before a (tunnel status, network) pair is handled.
    std::chrono::milliseconds debounce = std::chrono::milliseconds(100);
    // How long a connected tunnel may lose the network before it counts as no internet.
    std::chrono::milliseconds noInternetRecheck = std::chrono::milliseconds(200);
    // A pause restored at launch is published this long after construction.
    std::chrono::milliseconds restoredPauseDelay = std::chrono::milliseconds(100);
};

// Turns what the connection service announces, the tunnel status and the network flag into the
// connection state, and restores a connected or paused state at launch.
class VPNStateService final : public VPNStateServiceProtocol
{
    Q_OBJECT
public:
    VPNStateService(UserDefaultsStorageProtocol &userDefaultsManager, VPNStatusServiceProtocol &vpnStatusService,
                    ServersServiceProtocol &serversService, NetworkReachabilityServiceProtocol &networkReachability,
                    Clock &clock, StateMachineTiming timing = {}, QObject *parent = nullptr);
    ~VPNStateService() override;

    // Starts the binding over tunnel status and network once the account-state service exists.
    void setStateService(StateServiceProtocol *stateService);

    const VPNConnectionState &connectionState() const override { return m_state; }
    void updateConnectionState(const VPNConnectionState &state) override;
    void setConnectingServer(const ServerObjectPtr &server) override;
    void setPauseMode(std::optional<PauseMode> mode) override;
    void clearPauseMode() override;
    void startSwitching(const ServerObjectPtr &server) override;
    ServerObjectPtr getCurrentConnectedServer() const override { return m_cachedServer; }
    ServerObjectPtr getPausedServer() const override { return m_pausedServer; }
    void completeSwitching(bool success, const ServerObjectPtr &connectedServer) override;
    void abandonSwitching() override { m_isSwitchingInProgress = false; }
    void handleDisconnection() override;
    void clearCachedData() override;
    bool isDisconnecting() const override;
    void resumingAfterPause(bool isOn) override { m_resumingAfterPause = isOn; }
    void clearStateBeforeNoInternet() override { m_stateBeforeNoInternet.reset(); }

private:
    struct StatusPair
    {
        NEVPNStatus status;
        bool isConnected;
        bool operator==(const StatusPair &) const = default;
    };

    void publish(const VPNConnectionState &state);
    // A state the connection service announced: the next pair is handled even when it repeats.
    void announce(const VPNConnectionState &state);
    void initializeState();
    std::optional<VPNConnectionState> restorePauseStateFromCache();
    void setupBindings();
    void pairChanged();
    void deliverPair();
    // One pair at a time, so a handler's recheck never lands after a later pair.
    QCoro::Task<> drainPairs();
    QCoro::Task<> handleStatusChanges(StatusPair pair);
    void handleNetworkDown();
    void handleNoInternetWithNetwork(NEVPNStatus status);
    void handleConnectedStatus();
    void handleDisconnectedStatus();
    void restoreConnectedStateFromCache();
    void updateCachedData(const VPNConnectionState &state);
    void connectTo(const ServerObjectPtr &server);
    void storeConnectedCity(const ServerObjectPtr &server);
    void writeIPBack();

    UserDefaultsStorageProtocol &m_userDefaultsStorage;
    VPNStatusServiceProtocol &m_vpnStatusService;
    ServersServiceProtocol &m_serversService;
    NetworkReachabilityServiceProtocol &m_networkReachability;
    Clock &m_clock;
    StateMachineTiming m_timing;
    StateServiceProtocol *m_stateService = nullptr;

    VPNConnectionState m_state;
    bool m_resumingAfterPause = false;
    ServerObjectPtr m_cachedServer;
    std::optional<QString> m_cachedIP;
    ServerObjectPtr m_pausedServer;
    std::optional<PauseMode> m_currentPauseMode;
    bool m_isSwitchingInProgress = false;
    std::optional<VPNConnectionState> m_stateBeforeNoInternet;

    std::unique_ptr<ClockTimer> m_restoredPause;
    std::unique_ptr<ClockTimer> m_debounce;
    std::optional<StatusPair> m_lastPair;
    QList<StatusPair> m_pendingPairs;
    bool m_draining = false;
};
