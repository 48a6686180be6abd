#pragma once

#include <chrono>
#include <memory>
#include <optional>

#include "platform/systemvpn/OnDemandController.h"
#include "platform/systemvpn/SystemVPNManagerProtocol.h"
#include "platform/systemvpn/VPNProfileStore.h"

class Clock;
class PathMonitorProtocol;
class SecretStoreProtocol;

// The system VPN simulated in-process, deterministic: the profile and the tunnel's connected date
// persist in one owner-only JSON file (so a running tunnel outlives a restart of the client), the
// on-demand rules run on the path monitor, and knobs let tests shape every answer.
class SimulatedSystemVPN final : public SystemVPNManagerProtocol
{
    Q_OBJECT
public:
    struct Knobs
    {
        std::chrono::milliseconds preferencesLatency{0}; // load, save and remove
        std::chrono::milliseconds startLatency{0};       // connecting until connected
        std::chrono::milliseconds stopLatency{0};        // disconnecting until disconnected
        bool refuseStart = false;                        // startVPNTunnel throws
        bool failAfterConnecting = false;                // connecting ends in disconnected
        std::optional<SystemVPNError> failureReason;     // what the system says of such an ending
        bool failLoad = false;
        bool failSave = false;
        bool failRemove = false;
    };

    SimulatedSystemVPN(const QString &stateFile, PathMonitorProtocol &monitor, SecretStoreProtocol &secrets,
                       Clock &clock, QObject *parent = nullptr);
    // Where it keeps its state in the system VPN state folder `folder`.
    static QString stateFileIn(const QString &folder);

    Knobs knobs;

    // Reports `status` as the system would: a drop (disconnected), reasserting, or a tunnel that came
    // up at `connectedDate` (now when none is given). Ends any start or stop under way.
    void injectStatus(NEVPNStatus status, std::optional<QDateTime> connectedDate = std::nullopt);
    // The password the running tunnel signed in with, resolved through the secret store.
    std::optional<QByteArray> tunnelPassword() const { return m_tunnelPassword; }
    OnDemandController &onDemand() { return *m_onDemand; }
    const VPNProfileStore &store() const { return m_store; }
    bool appliesKillSwitch() const override { return false; }

protected:
    QCoro::Task<std::optional<VPNProfile>> readPreferences() override;
    QCoro::Task<> writePreferences(const VPNProfile &profile) override;
    QCoro::Task<> erasePreferences() override;
    void startTunnel(const VPNProfile &profile) override;
    void stopTunnel() override;

private:
    QCoro::Task<> systemLatency(std::chrono::milliseconds duration);
    QCoro::Task<> preferencesCall(bool fail, SystemVPNError::Code code, const char *what);
    QCoro::Task<> runStart(int attempt, QByteArray passwordReference);
    QCoro::Task<> runStop(int attempt);
    void settle(NEVPNStatus status, std::optional<QDateTime> connectedDate);

    VPNProfileStore m_store;
    SecretStoreProtocol &m_secrets;
    int m_attempt = 0; // bumped by every start, stop and injection: an older one is void
    std::optional<QByteArray> m_tunnelPassword;
    std::unique_ptr<OnDemandController> m_onDemand; // made once the restored state is known
};
