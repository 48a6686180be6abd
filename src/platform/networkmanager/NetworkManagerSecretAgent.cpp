/*
 * Exports this object on the bus as NetworkManager's secret agent, registers it with the agent
 * manager, and answers GetSecrets for the VPN setting from the password lookup. The constructor
 * exports the object, wires the service watcher and starts the first registration. Any change of
 * NetworkManager's owner clears the registered flag, and registers again when a new owner exists.
 * GetSecrets defers its reply and hands the request to answer, which sends the reply once the
 * lookup finishes. When exporting fails, the constructor returns before it registers or watches
 * anything.
 */
#include "platform/networkmanager/NetworkManagerSecretAgent.h"

#include <QDBusMessage>
#include <QPointer>

#include "foundation/async/StartDetached.h"
#include "platform/log/PlatformLog.h"

namespace {
const QString noSecrets = QStringLiteral("org.freedesktop.NetworkManager.SecretAgent.NoSecrets");
} // namespace

NetworkManagerSecretAgent::NetworkManagerSecretAgent(const NetworkManagerBus &bus, PasswordLookup lookup,
                                                     QObject *parent)
    : QObject(parent), m_bus(bus), m_lookup(std::move(lookup)),
      m_watcher(NetworkManagerDBus::service, bus.connection(), QDBusServiceWatcher::WatchForOwnerChange)
{
    QDBusConnection connection = m_bus.connection();
    // ExportAllSlots exposes the public slots as the agent's D-Bus methods, under the interface
    // named in the class's D-Bus Interface class info.
    m_exported = connection.registerObject(NetworkManagerDBus::secretAgentPath, this, QDBusConnection::ExportAllSlots);
    if (!m_exported) {
        qCWarning(lcPlatform) << "the NetworkManager secret agent could not be exported:" << connection.lastError().message();
        return;
    }
    // a restarted NetworkManager knows no agents
    connect(&m_watcher, &QDBusServiceWatcher::serviceOwnerChanged, this,
            [this](const QString &, const QString &, const QString &owner) {
                // Any owner change voids the earlier registration. An empty new owner means
                // NetworkManager left the bus, so nothing is registered until a new owner appears.
                setRegistered(false);
                if (!owner.isEmpty())
                    startDetached(registerWithManager(), this, "NetworkManager secret agent registration");
            });
    startDetached(registerWithManager(), this, "NetworkManager secret agent registration");
}

NetworkManagerSecretAgent::~NetworkManagerSecretAgent()
{
    // Only what the constructor managed to export is unregistered.
    if (m_exported)
        m_bus.connection().unregisterObject(NetworkManagerDBus::secretAgentPath);
}

QCoro::Task<> NetworkManagerSecretAgent::registerWithManager()
{
    // The QPointer notices if the agent is destroyed while the call is awaited, so the flag is
    // never written on a freed object.
    QPointer self(this);
    try {
        const QVariantList arguments{identifier.toString()};
        co_await m_bus.call(NetworkManagerDBus::agentManagerPath, NetworkManagerDBus::agentManagerInterface, "Register",
                            arguments);
        if (self)
            setRegistered(true);
    } catch (const NetworkManagerError &error) {
        // A failed registration is only logged; the next owner change of NetworkManager tries
        // again.
        qCWarning(lcPlatform) << "the NetworkManager secret agent could not register:" << error.message();
    }
}

void NetworkManagerSecretAgent::setRegistered(bool registered)
{
    // The signal fires only on a real change, so repeated owner changes while unregistered stay
    // quiet.
    if (registered == m_registered)
        return;
    m_registered = registered;
    emit registeredChanged(registered);
}

NMSettings NetworkManagerSecretAgent::GetSecrets(const NMSettings &connection, const QDBusObjectPath &,
                                                 const QString &setting, const QStringList &, uint)
{
    const QString uuid = connection.value(QStringLiteral("connection")).value(QStringLiteral("uuid")).toString();
    if (setting != QStringLiteral("vpn")) {
        sendErrorReply(noSecrets, QStringLiteral("This agent keeps VPN passwords only"));
        return {};
    }
    // With the reply delayed, Qt sends nothing for this slot's return value. answer keeps the
    // request message and replies to it itself.
    setDelayedReply(true);
    startDetached(answer(message(), uuid), this, "NetworkManager secret request");
    return {};
}

QCoro::Task<> NetworkManagerSecretAgent::answer(QDBusMessage request, QString uuid)
{
    QPointer self(this);
    std::optional<QByteArray> password;
    try {
        password = co_await m_lookup(uuid);
    } catch (const std::exception &error) {
        qCWarning(lcPlatform) << "the VPN password could not be read for NetworkManager:" << error.what();
    }
    // If the agent was destroyed during the lookup, no reply is sent.
    if (!self)
        co_return;
    QDBusConnection connection = m_bus.connection();
    if (!password) {
        connection.send(request.createErrorReply(noSecrets, QStringLiteral("No VPN password is stored for this connection")));
        co_return;
    }
    // The reply is a{sa{sv}} with only vpn.secrets.password set, the stored bytes read as UTF-8.
    const NMSettings secrets{
        {QStringLiteral("vpn"),
         {{QStringLiteral("secrets"),
           QVariant::fromValue(NMStringMap{{QStringLiteral("password"), QString::fromUtf8(*password)}})}}}};
    connection.send(request.createReply(QVariant::fromValue(secrets)));
}

void NetworkManagerSecretAgent::CancelGetSecrets(const QDBusObjectPath &, const QString &)
{
    // answers are quick and local: a cancelled one is simply dropped by NetworkManager
}

void NetworkManagerSecretAgent::SaveSecrets(const NMSettings &, const QDBusObjectPath &) {}

void NetworkManagerSecretAgent::DeleteSecrets(const NMSettings &, const QDBusObjectPath &) {}
