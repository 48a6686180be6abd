#pragma once

#include <QStringList>
#include <chrono>
#include <memory>
#include <optional>

#include "platform/systemvpn/OnDemandController.h"
#include "platform/systemvpn/SystemVPNManagerProtocol.h"
#include "platform/systemvpn/VPNProfileStore.h"

class Clock;
class PathMonitorProtocol;
class SecretStoreProtocol;
class StrongSwanTrust;
class ViciClient;
class ViciError;
class ViciMessage;

// The system VPN backed by strongSwan's charon over its VICI socket: our profile persists in our own
// owner-only file (without the password), start and stop drive one charon connection of our own
// name, and the status follows charon's events and SA listings. On-demand rules run in-process.
// What a start loads into charon (secret, connection) is unloaded when the tunnel ends; the CAs the
// connection names stay in charon's credentials until those are cleared (charon has no other way).
class StrongSwanSystemVPN final : public SystemVPNManagerProtocol
{
    Q_OBJECT
public:
    struct Options
    {
        QString socketPath = QStringLiteral("/var/run/charon.vici");
        QString stateFile;                       // our profile, mode 0600
        QStringList caFiles;                     // what the server certificate must chain to; none: the desktop's
        QString desktopCaStore = QStringLiteral("/etc/ssl/certs/ca-certificates.crt");  // CA store
        std::chrono::milliseconds startTimeout{15000};       // initiate's deadline
        std::chrono::milliseconds commandTimeout{5000};      // other commands and opening the socket
        std::chrono::milliseconds reconnectInterval{1000};   // after charon went away
        std::chrono::seconds mediumDeadPeerDelay{600};
        std::chrono::milliseconds firstRetry{1000};          // on-demand after a failed attempt, doubling
        std::chrono::milliseconds retryCeiling{60000};
    };

    // `clock` times on-demand's attempts.
    StrongSwanSystemVPN(Options options, PathMonitorProtocol &monitor, SecretStoreProtocol &secrets, Clock &clock,
                        QObject *parent = nullptr);
    ~StrongSwanSystemVPN() override;

    // Whether the first SA listing has settled the status (the on-demand rules run from then on).
    bool isSynchronised() const { return m_onDemand != nullptr; }
    // charon installs no rule that drops traffic outside the tunnel.
    bool appliesKillSwitch() const override { return false; }

protected:
    QCoro::Task<std::optional<VPNProfile>> readPreferences() override;
    QCoro::Task<> writePreferences(const VPNProfile &profile) override;
    QCoro::Task<> erasePreferences() override;
    // Refuses at once (SystemVPNError) when charon cannot be reached or the CAs cannot be read.
    void startTunnel(const VPNProfile &profile) override;
    void stopTunnel() override;

private:
    QCoro::Task<> runStart(int attempt, NEVPNProtocolIKEv2 ikev2);
    QCoro::Task<> loadConnection(const NEVPNProtocolIKEv2 &ikev2);
    QCoro::Task<> runStop(int attempt);
    // Ends our SA and unloads what our starts loaded, unless a newer start takes over meanwhile.
    QCoro::Task<> terminate();
    // The CAs to trust, read once: the configured files, else the desktop's store. Throws SystemVPNError.
    const StrongSwanTrust &trust();
    // The user's words for a control socket that cannot be opened; none for other failures.
    std::optional<SystemVPNError> unreachable(const ViciError &error) const;
    // Lists our SA and moves the status to what it shows; whether it is up with an installed child,
    // none when charon could not be asked.
    QCoro::Task<std::optional<bool>> synchronise();
    void eventReceived(const QByteArray &name, const ViciMessage &message);
    // Moves to `status` when it differs from the current one; a disconnection may carry its reason.
    void report(NEVPNStatus status, std::optional<QDateTime> connectedDate = std::nullopt,
                std::optional<SystemVPNError> failure = std::nullopt);
    void startOnDemand();

    Options m_options;
    PathMonitorProtocol &m_monitor;
    SecretStoreProtocol &m_secrets;
    VPNProfileStore m_store;
    std::unique_ptr<ViciClient> m_vici;
    std::unique_ptr<StrongSwanTrust> m_trust;
    int m_attempt = 0;         // bumped by every start, stop and removal: an older one's outcome is void
    std::unique_ptr<OnDemandController> m_onDemand;  // made once the first listing is known
};
