/*
 * Plays NetworkManager on a private bus: as a virtual object it takes every message at the manager
 * path and below, and answers from in-memory maps of saved settings and active connections. Each
 * incoming call is queued to the object's thread, logged in the call list and dispatched by member
 * name; property reads skip the log. An activation moves through its states on timers: prepare at
 * once, needAuth and a GetSecrets round trip to the registered agent on the next turn, then
 * connect, and after a short delay either activated or a failure the knobs choose. Every state
 * change is recorded and broadcast as VpnStateChanged, and end drops the active entry so later
 * timers and answers for it do nothing.
 */
#include "FakeNetworkManager.h"

#include <QDBusArgument>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>
#include <QTimer>

namespace NM = NetworkManagerDBus;

namespace {
// Both kinds of path are a prefix plus a number from the one shared counter, so a settings path
// and an active path never share a number.
const QString activePrefix = QStringLiteral("/org/freedesktop/NetworkManager/ActiveConnection/");
const QString settingsPrefix = QStringLiteral("/org/freedesktop/NetworkManager/Settings/");
} // namespace

FakeNetworkManager::FakeNetworkManager(QDBusConnection connection) : m_connection(std::move(connection))
{
    // The backend's D-Bus types must be known before any message is demarshalled; the path list is
    // registered because the ActiveConnections property returns one.
    NetworkManagerBus::registerTypes();
    qDBusRegisterMetaType<QList<QDBusObjectPath>>();
    // SubPath routes every path below the manager path to handleMessage, so settings and
    // active-connection objects exist without being registered one by one; the object is in place
    // before the name is claimed.
    m_connection.registerVirtualObject(NM::managerPath, this, QDBusConnection::SubPath);
    m_connection.registerService(NM::service);
}

FakeNetworkManager::~FakeNetworkManager()
{
    // The name goes first, so clients see NetworkManager leave before its objects disappear.
    m_connection.unregisterService(NM::service);
    m_connection.unregisterObject(NM::managerPath, QDBusConnection::UnregisterTree);
}

// Returning true claims every message; the answer, if any, is sent later from handle.
bool FakeNetworkManager::handleMessage(const QDBusMessage &message, const QDBusConnection &)
{
    // whatever thread QtDBus calls from, the fake's state lives on the main thread
    QMetaObject::invokeMethod(this, [this, message] { handle(message); }, Qt::QueuedConnection);
    return true;
}

void FakeNetworkManager::reply(const QDBusMessage &message, const QVariantList &arguments)
{
    m_connection.send(message.createReply(arguments));
}

void FakeNetworkManager::fail(const QDBusMessage &message, const QString &name, const QString &text)
{
    m_connection.send(message.createErrorReply(name, text));
}

// Dispatch goes by member name only, apart from Properties.Get, which also checks the interface;
// any member not matched below gets UnknownMethod.
void FakeNetworkManager::handle(const QDBusMessage &message)
{
    const QString member = message.member();
    const QString path = message.path();
    const QList<QVariant> arguments = message.arguments();
    if (message.interface() == NM::propertiesInterface && member == QStringLiteral("Get")) {
        // Get's arguments are (interface, property name) and only the name is used; an unknown
        // path or name gives an invalid value and so an UnknownObject error.
        const QVariant value = property(path, arguments.value(1).toString());
        if (!value.isValid())
            return fail(message, QStringLiteral("org.freedesktop.DBus.Error.UnknownObject"), QStringLiteral("No such object"));
        return reply(message, {QVariant::fromValue(QDBusVariant(value))});
    }
    // Logged before any refusal, so refused, dropped and unknown calls all count, e.g. a
    // GetPermissions left unanswered.
    m_calls.append(member);
    // While the knob is above zero the call gets no reply at all and the caller waits out its own
    // timeout; with 1, the first read is dropped and the second is answered.
    if (member == QStringLiteral("GetPermissions") && knobs.unansweredPermissionReads > 0) {
        --knobs.unansweredPermissionReads;  // just started, it still waits for polkit's answers
        return;
    }
    if (member == QStringLiteral("GetPermissions"))
        return reply(message, {QVariant::fromValue(NMStringMap{
                                  {QStringLiteral("org.freedesktop.NetworkManager.network-control"), knobs.networkControl},
                                  {QStringLiteral("org.freedesktop.NetworkManager.settings.modify.own"), QStringLiteral("yes")}})});
    if (member == QStringLiteral("Register")) {
        // The sender's unique name becomes the agent that later GetSecrets calls go to; a second
        // Register replaces it and raises the count.
        m_agent = message.service();
        ++m_registrations;
        return reply(message);
    }
    if (member == QStringLiteral("GetConnectionByUuid")) {
        const QString found = settingsPathOf(arguments.value(0).toString());
        if (found.isEmpty())
            return fail(message, QStringLiteral("org.freedesktop.NetworkManager.Settings.InvalidConnection"),
                        QStringLiteral("No connection with the UUID was found."));
        return reply(message, {QVariant::fromValue(QDBusObjectPath(found))});
    }
    if (member == QStringLiteral("AddConnection2")) {
        // The counter is shared with activations, so after one activation the next saved
        // connection skips a number.
        const QString added = settingsPrefix + QString::number(m_nextId++);
        // The settings are stored exactly as sent; AddConnection2's other argument is ignored and
        // the reply carries an empty result map.
        m_connections.insert(added, qdbus_cast<NMSettings>(arguments.value(0)));
        return reply(message, {QVariant::fromValue(QDBusObjectPath(added)), QVariantMap()});
    }
    if (member == QStringLiteral("Update2")) {
        if (!m_connections.contains(path))
            return fail(message, QStringLiteral("org.freedesktop.DBus.Error.UnknownObject"), QStringLiteral("No such object"));
        // Update2 replaces the whole settings rather than merging into them.
        m_connections.insert(path, qdbus_cast<NMSettings>(arguments.value(0)));
        return reply(message, {QVariantMap()});
    }
    if (member == QStringLiteral("Delete")) {
        // The uuid is read before removal so the connection's tunnels can be found afterwards.
        const QString uuid = m_connections.value(path).value(QStringLiteral("connection")).value(QStringLiteral("uuid")).toString();
        m_connections.remove(path);
        // The reply goes out first, so the caller sees the Delete succeed before the state signals
        // of any tunnel it ends.
        reply(message);
        // Loops over a copy of the keys because end removes entries from m_active.
        for (const QString &active : m_active.keys()) {
            if (m_active.value(active).uuid == uuid)
                end(active, NMVpnConnectionStateReason::connectionRemoved);
        }
        return;
    }
    if (member == QStringLiteral("ActivateConnection")) {
        // Refused before the settings path is even looked up.
        if (knobs.denyActivation)
            return fail(message, QStringLiteral("org.freedesktop.NetworkManager.PermissionDenied"),
                        QStringLiteral("Not authorized to control networking."));
        // Only the settings path is used; the other ActivateConnection arguments are ignored.
        const QString active = activate(arguments.value(0).value<QDBusObjectPath>().path());
        if (active.isEmpty())
            return fail(message, QStringLiteral("org.freedesktop.NetworkManager.UnknownConnection"),
                        QStringLiteral("Connection not found"));
        return reply(message, {QVariant::fromValue(QDBusObjectPath(active))});
    }
    if (member == QStringLiteral("DeactivateConnection")) {
        const QString active = arguments.value(0).value<QDBusObjectPath>().path();
        if (!m_active.contains(active))
            return fail(message, QStringLiteral("org.freedesktop.NetworkManager.ConnectionNotActive"),
                        QStringLiteral("The connection was not active."));
        // The caller gets its answer before the state signal that end sends.
        reply(message);
        return end(active, NMVpnConnectionStateReason::userDisconnected);
    }
    fail(message, QStringLiteral("org.freedesktop.DBus.Error.UnknownMethod"), QStringLiteral("Not in the fake"));
}

QVariant FakeNetworkManager::property(const QString &path, const QString &name) const
{
    // ActiveConnections lists the active paths in key order; any other path is read as an active
    // connection, and settings paths or ended tunnels give an invalid value.
    if (path == NM::managerPath && name == QStringLiteral("ActiveConnections")) {
        QList<QDBusObjectPath> paths;
        for (const QString &active : m_active.keys())
            paths.append(QDBusObjectPath(active));
        return QVariant::fromValue(paths);
    }
    if (!m_active.contains(path))
        return {};
    if (name == QStringLiteral("Uuid"))
        return m_active.value(path).uuid;
    if (name == QStringLiteral("VpnState"))
        return uint(m_active.value(path).state);
    return {};
}

QString FakeNetworkManager::settingsPathOf(const QString &uuid) const
{
    // A linear scan in key order, so with duplicate uuids the first key wins; keys sort as
    // strings, e.g. Settings/10 comes before Settings/2. No match gives an empty path.
    for (auto it = m_connections.cbegin(); it != m_connections.cend(); ++it) {
        if (it.value().value(QStringLiteral("connection")).value(QStringLiteral("uuid")).toString() == uuid)
            return it.key();
    }
    return {};
}

std::optional<NMSettings> FakeNetworkManager::connection(const QString &uuid) const
{
    const QString path = settingsPathOf(uuid);
    if (path.isEmpty())
        return std::nullopt;
    return m_connections.value(path);
}

QString FakeNetworkManager::activate(const QString &settingsPath)
{
    if (!m_connections.contains(settingsPath))
        return {};
    // Example: after AddConnection2 took 1, the first activation becomes ActiveConnection/2.
    const QString path = activePrefix + QString::number(m_nextId++);
    // The uuid is copied at activation time, which is what Delete matches tunnels against.
    m_active.insert(path, {settingsPath, m_connections.value(settingsPath).value(QStringLiteral("connection"))
                                             .value(QStringLiteral("uuid")).toString()});
    // as NetworkManager does, the first state goes out before the answer to the caller
    setState(path, NMVpnConnectionState::prepare, NMVpnConnectionStateReason::none);
    // The zero-delay timer fires only after handle has sent the reply, so the caller holds the
    // active path before needAuth and the secret request arrive.
    QTimer::singleShot(0, this, [this, path] {
        setState(path, NMVpnConnectionState::needAuth, NMVpnConnectionStateReason::none);
        askAgent(path);
    });
    return path;
}

void FakeNetworkManager::askAgent(const QString &activePath)
{
    if (m_agent.isEmpty())
        return end(activePath, NMVpnConnectionStateReason::noSecrets);
    const QString settingsPath = m_active.value(activePath).settingsPath;
    QDBusMessage request = QDBusMessage::createMethodCall(m_agent, NM::secretAgentPath, NM::secretAgentInterface,
                                                          QStringLiteral("GetSecrets"));
    // Arguments in order: the saved settings, the settings path, the setting name "vpn", an empty
    // hint list and a flags value of 1.
    request.setArguments({QVariant::fromValue(m_connections.value(settingsPath)),
                          QVariant::fromValue(QDBusObjectPath(settingsPath)), QStringLiteral("vpn"), QStringList(),
                          uint(1)});
    auto *watcher = new QDBusPendingCallWatcher(m_connection.asyncCall(request, 5000), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, activePath, watcher] {
        watcher->deleteLater();
        // reply() is still readable here because deleteLater only deletes on a later pass of the
        // event loop.
        secretsAnswered(activePath, watcher->reply());
    });
}

void FakeNetworkManager::secretsAnswered(const QString &activePath, const QDBusMessage &answer)
{
    // The tunnel may have ended while the agent was being asked (deactivated, deleted, restart),
    // so a late answer is dropped.
    if (!m_active.contains(activePath))
        return;
    if (answer.type() == QDBusMessage::ErrorMessage)
        return end(activePath, NMVpnConnectionStateReason::noSecrets);
    const NMSettings secrets = qdbus_cast<NMSettings>(answer.arguments().value(0));
    const QString password =
        qdbus_cast<NMStringMap>(secrets.value(QStringLiteral("vpn")).value(QStringLiteral("secrets"))).value(QStringLiteral("password"));
    // connect is sent whatever the knobs say; with hang nothing more happens, so only a
    // deactivation or the client's own deadline ends the tunnel.
    setState(activePath, NMVpnConnectionState::connect, NMVpnConnectionStateReason::none);
    if (knobs.hang)
        return;
    if (knobs.serverSilent) {
        // Ends with connectTimeout after silentFor, 200 ms by default; if the tunnel has already
        // ended, end ignores the call.
        QTimer::singleShot(knobs.silentFor, this,
                           [this, activePath] { end(activePath, NMVpnConnectionStateReason::connectTimeout); });
        return;
    }
    // The 10 ms delay stands in for the server's answer; the tunnel is checked again because it
    // may have ended in the meantime.
    QTimer::singleShot(10, this, [this, activePath, password] {
        if (!m_active.contains(activePath))
            return;
        // the plugin's answer to a refused login, as measured: failed, reason unknown
        if (password != knobs.password)
            return end(activePath, NMVpnConnectionStateReason::unknown);
        // Sent back to back; activated is the state end reads to choose disconnected over failed.
        setState(activePath, NMVpnConnectionState::ipConfigGet, NMVpnConnectionStateReason::none);
        setState(activePath, NMVpnConnectionState::activated, NMVpnConnectionStateReason::none);
    });
}

void FakeNetworkManager::setState(const QString &activePath, NMVpnConnectionState state,
                                  NMVpnConnectionStateReason reason)
{
    m_active[activePath].state = state;
    // Every state is kept in order for statesSent, including the failed or disconnected that end
    // sends.
    m_statesSent.append(state);
    QDBusMessage signal = QDBusMessage::createSignal(activePath, NM::vpnConnectionInterface, QStringLiteral("VpnStateChanged"));
    signal.setArguments({uint(state), uint(reason)});
    m_connection.send(signal);
}

void FakeNetworkManager::end(const QString &activePath, NMVpnConnectionStateReason reason)
{
    if (!m_active.contains(activePath))
        return;
    // A tunnel that reached activated ends as disconnected, one at any earlier state as failed,
    // both with the given reason; e.g. a deactivation during connect gives failed with
    // userDisconnected.
    const bool up = m_active.value(activePath).state == NMVpnConnectionState::activated;
    setState(activePath, up ? NMVpnConnectionState::disconnected : NMVpnConnectionState::failed, reason);
    // Removed after the signal, which makes later timers and agent answers for this path do
    // nothing.
    m_active.remove(activePath);
}

void FakeNetworkManager::activateFromDesktop(const QString &uuid)
{
    // Bypasses the call log, so tests can tell the client's activations from the desktop's; an
    // unknown uuid gives an empty path, which activate quietly refuses.
    activate(settingsPathOf(uuid));
}

void FakeNetworkManager::deactivateFromDesktop()
{
    // Ends the first active path in key order, if there is one.
    if (!m_active.isEmpty())
        end(m_active.firstKey(), NMVpnConnectionStateReason::userDisconnected);
}

void FakeNetworkManager::deleteFromDesktop(const QString &uuid)
{
    // Only the settings go: no signal, no log entry, and tunnels of that connection stay up.
    m_connections.remove(settingsPathOf(uuid));
}

void FakeNetworkManager::restart()
{
    // Active entries vanish without any state signal; clients can only tell from the name leaving
    // and coming back. Settings, the call log and the registration count are kept, so the next
    // Register makes the count 2.
    m_active.clear();
    m_agent.clear();
    m_connection.unregisterService(NM::service);
    m_connection.registerService(NM::service);
}

void FakeNetworkManager::announcePermissionsChanged()
{
    // Only the signal is sent; the new answer comes from knobs.networkControl when a client reads
    // GetPermissions again.
    m_connection.send(QDBusMessage::createSignal(NM::managerPath, NM::managerInterface, QStringLiteral("CheckPermissions")));
}
