#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QMap>
#include <chrono>
#include <optional>

#include "platform/networkmanager/NetworkManagerBus.h"
#include "platform/networkmanager/NetworkManagerVPNState.h"

// NetworkManager as far as the backend talks to it, served on a private bus: connection settings,
// activation with a round trip to the registered secret agent, VPN state signals, permissions. Its
// server accepts one password; knobs make it refuse, fall silent or hang.
class FakeNetworkManager : public QDBusVirtualObject
{
    Q_OBJECT
public:
    struct Knobs
    {
        QString password = QStringLiteral("s3cret");         // what the server accepts
        QString networkControl = QStringLiteral("yes");      // GetPermissions' answer for network control
        int unansweredPermissionReads = 0;                   // GetPermissions calls left without an answer first
        bool denyActivation = false;                         // ActivateConnection: PermissionDenied
        bool serverSilent = false;                           // fails with connect-timeout after `silentFor`
        std::chrono::milliseconds silentFor{200};
        bool hang = false;                                   // never leaves "connect"
    };

    // Serves NetworkManager's name and objects on `connection`.
    explicit FakeNetworkManager(QDBusConnection connection);
    ~FakeNetworkManager() override;

    Knobs knobs;

    // The connection saved under `uuid`, as NetworkManager keeps it.
    std::optional<NMSettings> connection(const QString &uuid) const;
    int connectionCount() const { return int(m_connections.size()); }
    // Methods called, in order ("AddConnection2", "Update2", "ActivateConnection", ...).
    const QStringList &calls() const { return m_calls; }
    // The unique bus name of the registered secret agent, or empty; and how often one registered.
    QString agent() const { return m_agent; }
    int agentRegistrations() const { return m_registrations; }
    // The VPN states sent, in order.
    const QList<NMVpnConnectionState> &statesSent() const { return m_statesSent; }
    int activeCount() const { return int(m_active.size()); }

    // What the desktop's network settings do: activate our connection, deactivate it, delete it.
    void activateFromDesktop(const QString &uuid);
    void deactivateFromDesktop();
    void deleteFromDesktop(const QString &uuid);
    // NetworkManager leaves the bus and comes back, with every tunnel down and no agent known.
    void restart();
    // The permissions changed (a polkit rule was edited).
    void announcePermissionsChanged();

    bool handleMessage(const QDBusMessage &message, const QDBusConnection &connection) override;
    QString introspect(const QString &) const override { return {}; }

private:
    struct Active
    {
        QString settingsPath;
        QString uuid;
        NMVpnConnectionState state = NMVpnConnectionState::unknown;
    };

    void handle(const QDBusMessage &message);
    void reply(const QDBusMessage &message, const QVariantList &arguments = {});
    void fail(const QDBusMessage &message, const QString &name, const QString &text);
    QVariant property(const QString &path, const QString &name) const;
    QString settingsPathOf(const QString &uuid) const;
    // Starts an activation; its path, or empty when refused.
    QString activate(const QString &settingsPath);
    void askAgent(const QString &activePath);
    void secretsAnswered(const QString &activePath, const QDBusMessage &answer);
    void setState(const QString &activePath, NMVpnConnectionState state, NMVpnConnectionStateReason reason);
    void end(const QString &activePath, NMVpnConnectionStateReason reason);

    QDBusConnection m_connection;
    QMap<QString, NMSettings> m_connections;  // by settings path
    QMap<QString, Active> m_active;           // by active-connection path
    QStringList m_calls;
    QString m_agent;
    int m_registrations = 0;
    int m_nextId = 1;
    QList<NMVpnConnectionState> m_statesSent;
};
