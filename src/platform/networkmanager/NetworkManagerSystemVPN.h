#pragma once

#include <QDBusConnection>
#include <QDBusServiceWatcher>
#include <QSet>
#include <chrono>
#include <memory>
#include <optional>

#include "platform/networkmanager/NetworkManagerBus.h"
#include "platform/networkmanager/NetworkManagerVPNState.h"
#include "platform/systemvpn/OnDemandController.h"
#include "platform/systemvpn/SystemVPNManagerProtocol.h"
#include "platform/systemvpn/VPNProfileStore.h"

class Clock;
class ClockTimer;
class NetworkManagerSecretAgent;
class PathMonitorProtocol;
class SecretStoreProtocol;

// The system VPN through the desktop's NetworkManager and its strongSwan plugin, over D-Bus, for a
// normal user: our profile is one connection that user owns, shown in the desktop's network
// settings and updated in place; our secret agent gives NetworkManager the password; the status
// follows NetworkManager's VPN state, also when the desktop starts or stops the connection. The
// profile's other fields (on-demand rules) persist in our own owner-only file and run in-process.
class NetworkManagerSystemVPN final : public SystemVPNManagerProtocol
{
    Q_OBJECT
public:
    struct Options
    {
        QString stateFile;                                   // our profile, mode 0600
        QString userName = currentUserName();                // the login the connection belongs to
        QString caFile;                                      // the server's CA; empty: the system's CA store
        std::chrono::milliseconds startTimeout{15000};       // NetworkManager's vpn.timeout
        std::chrono::milliseconds callTimeout{5000};         // every other call
        std::chrono::milliseconds firstRetry{1000};          // on-demand after a failed attempt, doubling
        std::chrono::milliseconds retryCeiling{60000};
    };

    // `bus`: the system bus NetworkManager runs on; `clock`: the deadlines' and on-demand's time.
    NetworkManagerSystemVPN(QDBusConnection bus, Options options, PathMonitorProtocol &monitor,
                            SecretStoreProtocol &secrets, Clock &clock, QObject *parent = nullptr);
    ~NetworkManagerSystemVPN() override;

    // Whether NetworkManager runs on `bus` (or the bus can start it) and its strongSwan plugin is installed.
    static bool isAvailable(QDBusConnection bus);
    // The login name this process runs as.
    static QString currentUserName();

    // Whether NetworkManager's state has been read once (the on-demand rules run from then on).
    bool isSynchronised() const { return m_onDemand != nullptr; }
    const NetworkManagerSecretAgent &secretAgent() const { return *m_agent; }
    const OnDemandController *onDemand() const { return m_onDemand.get(); }
    // NetworkManager leaves other traffic alone while the tunnel is down.
    bool appliesKillSwitch() const override { return false; }

protected:
    QCoro::Task<std::optional<VPNProfile>> readPreferences() override;
    QCoro::Task<> writePreferences(const VPNProfile &profile) override;
    QCoro::Task<> erasePreferences() override;
    void startTunnel(const VPNProfile &profile) override;
    void stopTunnel() override;

private slots:
    // VpnStateChanged of any active connection: ours, or one the desktop may just have started.
    void vpnStateChanged(const QDBusMessage &message);
    void permissionsChanged();

private:
    struct ActiveConnection
    {
        QString path;
        NMVpnConnectionState state;
    };

    QCoro::Task<> synchronise();
    QCoro::Task<> refreshPermission();
    QCoro::Task<> runStart(int attempt);
    QCoro::Task<> runStop(int attempt);
    QCoro::Task<> claim(QString path);
    // Throw NetworkManagerError.
    QCoro::Task<std::optional<QString>> connectionPath() const;
    QCoro::Task<std::optional<ActiveConnection>> findActiveConnection() const;
    // None once the active connection has gone.
    QCoro::Task<std::optional<NMVpnConnectionState>> vpnState(QString activePath) const;
    QCoro::Task<bool> deactivate(QString activePath) const;
    QCoro::Task<std::optional<QByteArray>> password(QString uuid);

    // Bounds the start or stop of `attempt`: still connecting or disconnecting `after` it, it ends.
    void armDeadline(int attempt, std::chrono::milliseconds after);
    void deadlinePassed();
    // Moves the status along a state NetworkManager reported for our active connection.
    void follow(NMVpnConnectionState state, NMVpnConnectionStateReason reason);
    // Ends the attempt under way as failed, with why.
    void fail(const SystemVPNError &error);
    // Moves to `status` when it differs from the current one, keeping the connected date on disk.
    void report(NEVPNStatus status, std::optional<QDateTime> connectedDate = std::nullopt);
    void startOnDemand();

    Options m_options;
    PathMonitorProtocol &m_monitor;
    SecretStoreProtocol &m_secrets;
    NetworkManagerBus m_bus;
    VPNProfileStore m_store;
    QString m_uuid;
    std::unique_ptr<NetworkManagerSecretAgent> m_agent;
    QDBusServiceWatcher m_watcher;
    QString m_activePath;            // our active connection, while NetworkManager has one
    QSet<QString> m_claiming;        // active connections being looked at
    QSet<QString> m_foreignPaths;    // active connections that are not ours
    QString m_networkControl;        // the user's permission to control networking: "yes", "no", "auth" or unknown
    int m_attempt = 0;               // bumped by every start, stop, removal and end: an older one's outcome is void
    std::unique_ptr<ClockTimer> m_deadline;
    int m_deadlineAttempt = 0;
    std::unique_ptr<OnDemandController> m_onDemand;  // made once NetworkManager's state is known
};
