#pragma once

#include <chrono>
#include <optional>

#include "core/api/session/CancellationToken.h"
#include "core/model/ConnectRecords.h"
#include "core/vpn/PauseGate.h"
#include "core/vpn/VPNConnectionServiceProtocol.h"

class Clock;
class GatewayServiceProtocol;
class KeyChainStorageProtocol;
class NetworkReachabilityServiceProtocol;
class ServersServiceProtocol;
class SystemVPNManagerProtocol;
class UserDefaultsStorageProtocol;
class VPNConfigurationServiceProtocol;
class VPNStateServiceProtocol;
class VPNStatusServiceProtocol;

struct ConnectionTiming
{
    std::chrono::milliseconds credentialsTimeout = std::chrono::seconds(10);
    // A refused start is excused when the tunnel comes up within this wait.
    std::chrono::milliseconds startExcuse = std::chrono::milliseconds(500);
    std::chrono::milliseconds switchPoll = std::chrono::milliseconds(100);
    // A switch that never sees the tunnel down ends as failed after this long.
    std::chrono::milliseconds switchLimit = std::chrono::seconds(10);
    std::chrono::milliseconds pauseGateWindow = std::chrono::seconds(2);
};

// The engine behind connect, disconnect, switch, pause and resume. The running operation sits in one
// slot as its cancellation token; every new operation and every cancellation cancels it first, which
// ends its waits and aborts its replies. Main thread only.
class VPNConnectionService final : public VPNConnectionServiceProtocol
{
    Q_OBJECT
public:
    // Restores a pause that outlived the last run.
    VPNConnectionService(SystemVPNManagerProtocol &manager, KeyChainStorageProtocol &keyChainStorage,
                         UserDefaultsStorageProtocol &userDefaultsStorage,
                         VPNConfigurationServiceProtocol &configurationService, GatewayServiceProtocol &gatewayService,
                         VPNStateServiceProtocol &stateService, ServersServiceProtocol &serversService,
                         VPNStatusServiceProtocol &vpnStatusService,
                         NetworkReachabilityServiceProtocol &networkReachabilityService, Clock &clock,
                         ConnectionTiming timing = {}, QObject *parent = nullptr);
    // A pause timer under way ends with the service.
    ~VPNConnectionService() override;

    QCoro::Task<> connect(ServerObjectPtr server, bool isFastest, LocationForConnect connectTo) override;
    QCoro::Task<> prepareAutoConnectConfiguration(std::optional<QString> cityCode,
                                                  AutoConnectOption autoconnectOption) override;
    QCoro::Task<> disconnect(DisconnectReason reason) override;
    QCoro::Task<> reconnect() override;
    QCoro::Task<> pauseVPN(PauseMode mode) override;
    QCoro::Task<> resumeVPN() override;
    QCoro::Task<> cancelCurrentConnection() override;
    QCoro::Task<> cancelConnection(bool isFullDisconnect) override;
    void resetResuming() override;
    QCoro::Task<> checkAndResumePauseIfExpired() override;

private:
    // connect road
    QCoro::Task<> performConnection(ServerObjectPtr server, bool isFastest, LocationForConnect connectTo,
                                    CancellationToken token);
    // The credentials raced against the time-out; the reply is aborted when either the race or `token` ends.
    QCoro::Task<ConnectModel> requestConnect(bool isFastest, ServerObjectPtr serverObject,
                                             LocationForConnect connectTo, CancellationToken token);
    QCoro::Task<> startTunnelExcusingRefusal(CancellationToken token);
    ServerObjectPtr privateEntryFor(const ServerObjectPtr &server, LocationForConnect connectTo) const;
    // Throws connectionCancelled while a cancellation runs or once `token` is cancelled.
    void checkpoint(const CancellationToken &token) const;
    // After a failed connect: what the tunnel and the network leave to show.
    void publishFailureState();
    // Disconnected, or no internet when the network is down.
    void publishRestingState();
    bool onDemandWouldConnect(AutoConnectOption option) const;

    // cancellation
    QCoro::Task<> performCancellation(bool shouldClearConfiguration, bool isFullDisconnect);
    // A new operation in the slot, cancelling the one before.
    CancellationToken beginOperation();
    // Empties the slot if `token` still holds it.
    void endOperation(const CancellationToken &token);
    // Whether a later operation holds the slot: what is shown and the tunnel are its own then.
    bool isSuperseded(const CancellationToken &token) const;

    // disconnect, switch, reconnect
    QCoro::Task<> performDisconnect(DisconnectReason reason, CancellationToken token);
    QCoro::Task<> handleServerSwitch(ServerObjectPtr server, LocationForConnect connectTo, CancellationToken token);
    // True once the tunnel reads disconnected; false when the limit passed first.
    QCoro::Task<bool> waitForSwitchDisconnect();
    void refreshGatewaysIfNeeded();
    void bindServers();
    void handleInvalidStatus();

    // pause
    // Enters the gate, then checks the path and the known server; a pause it turns away changes
    // nothing (a duplicate is logged).
    bool admitPause();
    // Only after admitPause, with nothing awaited in between.
    QCoro::Task<> performPause(PauseMode mode);
    void releaseGateLater();
    void restorePauseStateIfNeeded();
    void restartPauseTimer(std::chrono::milliseconds remaining);
    void cancelPauseTimer();
    void forgetPause();

    SystemVPNManagerProtocol &m_manager;
    KeyChainStorageProtocol &m_keyChainStorage;
    UserDefaultsStorageProtocol &m_userDefaultsStorage;
    VPNConfigurationServiceProtocol &m_configurationService;
    GatewayServiceProtocol &m_gatewayService;
    VPNStateServiceProtocol &m_stateService;
    ServersServiceProtocol &m_serversService;
    VPNStatusServiceProtocol &m_vpnStatusService;
    NetworkReachabilityServiceProtocol &m_networkReachabilityService;
    Clock &m_clock;
    ConnectionTiming m_timing;

    std::optional<CancellationToken> m_currentConnectionTask;
    bool m_isConnectionCancelled = false;
    int m_tunnelClears = 0; // cancellations that stopped the tunnel
    std::optional<CancellationToken> m_pauseTimer;
    ServerObjectPtr m_pausedServer;
    PauseGate m_pauseGate;
};
