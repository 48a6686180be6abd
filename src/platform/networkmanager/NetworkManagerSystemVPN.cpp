/*
 * Drives one strongSwan VPN connection in NetworkManager for the current login and reports its
 * state through the SystemVPNManagerProtocol base. The preferences live in two places. The local
 * VPNProfileStore file holds the profile and the connected date. NetworkManager holds a connection
 * found by a uuid derived from the user name. Starts, stops and reads run as detached tasks
 * stamped with m_attempt, and each overriding event bumps the counter, so a task resuming after it
 * was overtaken drops its result. State arrives as VpnStateChanged signals, either for
 * m_activePath or for an activation claimed by uuid, and a deadline timer ends starts and stops
 * NetworkManager never finishes.
 */
#include "platform/networkmanager/NetworkManagerSystemVPN.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QFile>
#include <QPointer>
#include <pwd.h>
#include <unistd.h>

#include "foundation/async/StartDetached.h"
#include "foundation/clock/Clock.h"
#include "platform/log/PlatformLog.h"
#include "platform/networkmanager/NetworkManagerProfile.h"
#include "platform/networkmanager/NetworkManagerSecretAgent.h"
#include "platform/secretstore/SecretStoreProtocol.h"

namespace NM = NetworkManagerDBus;

namespace {

// This is the key in GetPermissions' answer. Its value, such as "yes", "no" or "auth", is kept in
// m_networkControl.
const QString networkControl = QStringLiteral("org.freedesktop.NetworkManager.network-control");
// NetworkManager's own words, so a refusal reads the same before and after it is asked
const QString notAuthorized = QStringLiteral("Not authorized to control networking.");
constexpr uint saveToDisk = 0x1;  // Update2 and AddConnection2: keep the connection across restarts

QVariant objectPath(const QString &path)
{
    return QVariant::fromValue(QDBusObjectPath(path));
}

} // namespace

NetworkManagerSystemVPN::NetworkManagerSystemVPN(QDBusConnection bus, Options options, PathMonitorProtocol &monitor,
                                                 SecretStoreProtocol &secrets, Clock &clock, QObject *parent)
    : SystemVPNManagerProtocol(clock, parent), m_options(std::move(options)), m_monitor(monitor), m_secrets(secrets),
      m_bus(bus, m_options.callTimeout), m_store(m_options.stateFile),
      m_uuid(NetworkManagerProfile::uuid(m_options.userName)),
      m_watcher(NM::service, bus, QDBusServiceWatcher::WatchForOwnerChange)
{
    // The status is restored from the file before any bus traffic. A stored profile starts out
    // disconnected and no profile starts out invalid, until synchronise reads the real state.
    const VPNProfileStore::State state = m_store.read();
    restoreState(state.profile, state.profile ? NEVPNStatus::disconnected : NEVPNStatus::invalid);
    m_deadline = clock.createTimer();
    connect(m_deadline.get(), &ClockTimer::timeout, this, &NetworkManagerSystemVPN::deadlinePassed);

    // The agent's lookup goes through password(), so the agent answers only for this login's uuid,
    // and only with a stored profile.
    m_agent = std::make_unique<NetworkManagerSecretAgent>(m_bus, [this](QString uuid) { return password(uuid); });
    // an empty path: the signal of every active connection, also of one the desktop starts
    if (!bus.connect(NM::service, QString(), NM::vpnConnectionInterface, QStringLiteral("VpnStateChanged"), this,
                     SLOT(vpnStateChanged(QDBusMessage))))
        qCWarning(lcPlatform) << "NetworkManager's VPN states cannot be followed:" << bus.lastError().message();
    // CheckPermissions carries no data of use here; it only triggers a fresh GetPermissions read.
    bus.connect(NM::service, NM::managerPath, NM::managerInterface, QStringLiteral("CheckPermissions"), this,
                SLOT(permissionsChanged()));
    connect(&m_watcher, &QDBusServiceWatcher::serviceOwnerChanged, this,
            [this](const QString &, const QString &, const QString &owner) {
                // charon-nm goes with NetworkManager, and a new one knows nothing of our tunnel
                ++m_attempt;
                m_activePath.clear();
                // With the attempt bumped and the path cleared, tasks pending against the old
                // NetworkManager drop their results. A stored profile then reads disconnected
                // until synchronise has asked the new one.
                if (storedProfile())
                    report(NEVPNStatus::disconnected);
                if (!owner.isEmpty())
                    startDetached(synchronise(), this, "NetworkManager state read");
            });
    // This first read of NetworkManager's state also starts on-demand when it ends, even when the
    // read fails.
    startDetached(synchronise(), this, "NetworkManager state read");
}

NetworkManagerSystemVPN::~NetworkManagerSystemVPN() = default;

bool NetworkManagerSystemVPN::isAvailable(QDBusConnection bus)
{
    // Both the plugin's service file and a NetworkManager on the bus, running or activatable, must
    // be present.
    const bool plugin = QFile::exists(QStringLiteral("/usr/lib/NetworkManager/VPN/nm-strongswan-service.name"))
        || QFile::exists(QStringLiteral("/etc/NetworkManager/VPN/nm-strongswan-service.name"));
    if (!plugin || !bus.isConnected())
        return false;
    const auto ask = [&bus](const QString &method, const QVariantList &arguments) {
        QDBusMessage request = QDBusMessage::createMethodCall(
            QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
            QStringLiteral("org.freedesktop.DBus"), method);
        request.setArguments(arguments);
        // These are blocking calls limited to one second. A failed or timed-out call yields an
        // empty QVariant, which reads as false.
        const QDBusMessage reply = bus.call(request, QDBus::Block, 1000);
        return reply.type() == QDBusMessage::ReplyMessage ? reply.arguments().value(0) : QVariant();
    };
    return ask(QStringLiteral("NameHasOwner"), {NM::service}).toBool()
        || ask(QStringLiteral("ListActivatableNames"), {}).toStringList().contains(NM::service);
}

QString NetworkManagerSystemVPN::currentUserName()
{
    // The name is the effective user's passwd name, with USER used only when no entry exists. It
    // feeds the connection's uuid and its permissions.
    if (const passwd *entry = getpwuid(geteuid()))
        return QString::fromLocal8Bit(entry->pw_name);
    return qEnvironmentVariable("USER");
}

QCoro::Task<std::optional<VPNProfile>> NetworkManagerSystemVPN::readPreferences()
{
    // The local file decides first: with no stored profile, NetworkManager is not asked at all.
    const std::optional<VPNProfile> profile = m_store.read().profile;
    if (!profile)
        co_return std::nullopt;
    std::optional<QString> path;
    try {
        path = co_await connectionPath();
    } catch (const NetworkManagerError &error) {
        throw SystemVPNError(SystemVPNError::Code::loadFailed, error.message());
    }
    if (!path) {
        // deleted in the desktop's network settings: the profile is gone
        if (status() == NEVPNStatus::disconnected)
            setStatus(NEVPNStatus::invalid);
        co_return std::nullopt;
    }
    co_return profile;
}

QCoro::Task<> NetworkManagerSystemVPN::writePreferences(const VPNProfile &profile)
{
    QPointer self(this);
    // a first read NetworkManager, just started, let time out: it signals only changes, so ask again
    if (m_networkControl.isEmpty()) {
        co_await refreshPermission();
        if (!self)
            co_return;
    }
    // Any NetworkManager error in the lookup, delete, update or add becomes saveFailed, and the
    // local file is then left as it was.
    try {
        const std::optional<QString> path = co_await connectionPath();
        if (!profile.protocolConfiguration) {
            // nothing to connect with: the desktop shows no stale connection of ours
            if (path)
                co_await m_bus.call(*path, NM::connectionInterface, "Delete");
        } else {
            // Update2 and AddConnection2 take the same three arguments: the settings, the
            // saveToDisk flag and empty extra arguments. The uuid in the settings lets
            // connectionPath find an added connection next time.
            const QVariantList arguments{
                QVariant::fromValue(NetworkManagerProfile::settings(*profile.protocolConfiguration, m_options.userName,
                                                                    m_options.caFile, m_options.startTimeout)),
                saveToDisk, QVariantMap()};
            if (path)
                co_await m_bus.call(*path, NM::connectionInterface, "Update2", arguments);
            else
                co_await m_bus.call(NM::settingsPath, NM::settingsInterface, "AddConnection2", arguments);
        }
    } catch (const NetworkManagerError &error) {
        throw SystemVPNError(SystemVPNError::Code::saveFailed, error.message());
    }
    // Saving keeps the current connected date, so rewriting the profile while connected does not
    // reset the tunnel's age.
    if (self)
        m_store.save({profile, connectedDate()});
}

QCoro::Task<> NetworkManagerSystemVPN::erasePreferences()
{
    QPointer self(this);
    // Bumping the attempt first makes a start still in flight drop its answer, or deactivate
    // whatever it managed to activate.
    ++m_attempt;
    const QString active = std::exchange(m_activePath, QString());
    if (!active.isEmpty())
        co_await deactivate(active);
    if (!self)
        co_return;
    try {
        const std::optional<QString> path = co_await connectionPath();
        if (path)
            co_await m_bus.call(*path, NM::connectionInterface, "Delete");
    } catch (const NetworkManagerError &error) {
        if (self && !active.isEmpty())
            report(NEVPNStatus::disconnected);  // the profile stays, its tunnel is gone
        throw SystemVPNError(SystemVPNError::Code::removeFailed, error.message());
    }
    // The local file is removed only after NetworkManager's connection is gone, so a failed delete
    // can be retried with the profile still stored.
    if (self)
        m_store.remove();
}

void NetworkManagerSystemVPN::startTunnel(const VPNProfile &)
{
    // refused at once when NetworkManager has said no; "auth" may still be granted by the desktop's prompt
    if (m_networkControl == QStringLiteral("no"))
        throw SystemVPNError(SystemVPNError::Code::startRefused, notAuthorized);
    // This attempt number stamps the start; the queued task and the deadline compare against it,
    // and any later stop or removal overtakes it.
    const int attempt = ++m_attempt;
    // the outcome must not be reported from inside startVPNTunnel
    QMetaObject::invokeMethod(
        this, [this, attempt] { startDetached(runStart(attempt), this, "NetworkManager activation"); },
        Qt::QueuedConnection);
    // NetworkManager gives up at vpn.timeout; this bounds the calls around it as well
    armDeadline(attempt, m_options.startTimeout + m_options.callTimeout);
}

QCoro::Task<> NetworkManagerSystemVPN::runStart(int attempt)
{
    QPointer self(this);
    try {
        const std::optional<QString> connection = co_await connectionPath();
        // A stop, a removal or a NetworkManager restart during the lookup changed m_attempt, so
        // this start ends without reporting.
        if (!self || attempt != m_attempt)
            co_return;
        if (!connection)
            throw SystemVPNError(SystemVPNError::Code::connectionFailed,
                                 QStringLiteral("The VPN connection is missing from the network settings"));
        // Passing "/" for both the device and the specific object leaves the choice to
        // NetworkManager.
        const QVariantList arguments{objectPath(*connection), objectPath(QStringLiteral("/")),
                                     objectPath(QStringLiteral("/"))};
        // This call may wait up to startTimeout rather than the bus's shorter call time-out.
        const QList<QVariant> reply = co_await m_bus.call(NM::managerPath, NM::managerInterface, "ActivateConnection",
                                                          arguments, m_options.startTimeout);
        if (!self)
            co_return;
        const QString active = reply.value(0).value<QDBusObjectPath>().path();
        if (attempt != m_attempt) {
            co_await deactivate(active);  // a stop or a removal overtook the start
            co_return;
        }
        m_activePath = active;
        // what happened before the answer was signalled on a path not known yet: read where it stands
        const std::optional<NMVpnConnectionState> state = co_await vpnState(active);
        if (!self || attempt != m_attempt || m_activePath != active)
            co_return;
        follow(state.value_or(NMVpnConnectionState::failed), NMVpnConnectionStateReason::unknown);
    } catch (const NetworkManagerError &error) {
        // Errors are reported only while this start is still the current attempt; an overtaken
        // start stays silent.
        if (self && attempt == m_attempt)
            fail(SystemVPNError(SystemVPNError::Code::connectionFailed, error.message()));
    } catch (const SystemVPNError &error) {
        if (self && attempt == m_attempt)
            fail(error);
    }
}

void NetworkManagerSystemVPN::stopTunnel()
{
    const int attempt = ++m_attempt;
    // A stop is queued the way a start is, and its new attempt number turns any start still in
    // flight into one that ends itself.
    QMetaObject::invokeMethod(
        this, [this, attempt] { startDetached(runStop(attempt), this, "NetworkManager deactivation"); },
        Qt::QueuedConnection);
}

QCoro::Task<> NetworkManagerSystemVPN::runStop(int attempt)
{
    QPointer self(this);
    const QString active = m_activePath;
    // without an active connection a start's answer is still to come: it sees the stop and ends it
    bool deactivated = false;
    if (!active.isEmpty())
        deactivated = co_await deactivate(active);
    if (!self || attempt != m_attempt)
        co_return;
    // When nothing was deactivated, because there was no active path or the call failed,
    // disconnected is reported at once instead of waiting for a signal.
    if (!deactivated) {
        m_activePath.clear();
        report(NEVPNStatus::disconnected);
        co_return;
    }
    // NetworkManager signals the end; should it not, the stop still ends
    armDeadline(attempt, m_options.callTimeout);
}

void NetworkManagerSystemVPN::armDeadline(int attempt, std::chrono::milliseconds after)
{
    // Each arming overwrites the stamp, so when the timer fires, only the most recently armed
    // operation is checked.
    m_deadlineAttempt = attempt;
    m_deadline->start(after);
}

void NetworkManagerSystemVPN::deadlinePassed()
{
    // Attempts that were overtaken do nothing, including those ended by fail or by a disconnected
    // state, since both bump m_attempt. A connected status also falls through both branches below.
    if (m_deadlineAttempt != m_attempt)
        return;
    // A start still connecting at the deadline fails as a connect time-out, and fail deactivates
    // what it started.
    if (status() == NEVPNStatus::connecting) {
        fail(SystemVPNError(SystemVPNError::Code::connectionFailed,
                            describeFailure(NMVpnConnectionStateReason::connectTimeout)));
    } else if (status() == NEVPNStatus::disconnecting) {
        // A stop that NetworkManager never confirmed is ended locally.
        ++m_attempt;
        m_activePath.clear();
        report(NEVPNStatus::disconnected);
    }
}

void NetworkManagerSystemVPN::vpnStateChanged(const QDBusMessage &message)
{
    const QList<QVariant> arguments = message.arguments();
    // Signals are ignored when there is no stored profile, or when they lack either the state or
    // the reason.
    if (arguments.size() < 2 || !storedProfile())
        return;
    const auto state = NMVpnConnectionState(arguments.at(0).toUInt());
    const auto reason = NMVpnConnectionStateReason(arguments.at(1).toUInt());
    const QString path = message.path();
    // The tracked activation is followed directly, whatever its state.
    if (path == m_activePath) {
        follow(state, reason);
        return;
    }
    const NEVPNStatus reported = statusFor(state);
    // only an activation on its way up may be ours, started by the desktop
    if (!m_activePath.isEmpty() || m_foreignPaths.contains(path) || m_claiming.contains(path)
        || (reported != NEVPNStatus::connecting && reported != NEVPNStatus::connected))
        return;
    // The uuid lookup runs detached. m_claiming keeps repeated signals for the same path from
    // starting a second lookup.
    startDetached(claim(path), this, "NetworkManager activation lookup");
}

QCoro::Task<> NetworkManagerSystemVPN::claim(QString path)
{
    QPointer self(this);
    // The path is marked before the first await, so signals arriving during the lookup skip it.
    m_claiming.insert(path);
    try {
        const QVariant uuid = co_await m_bus.property(path, NM::activeInterface, "Uuid");
        if (!self)
            co_return;
        m_claiming.remove(path);
        if (uuid.toString() != m_uuid) {
            // The path is remembered as foreign, so later signals from it are dropped without
            // another lookup.
            m_foreignPaths.insert(path);
            co_return;
        }
        // If another activation was taken up or the profile was erased while the uuid was read,
        // this one is left alone.
        if (!m_activePath.isEmpty() || !storedProfile())
            co_return;
        m_activePath = path;
        const std::optional<NMVpnConnectionState> state = co_await vpnState(path);
        if (!self || m_activePath != path)
            co_return;
        // Without a readable state, the path is released again.
        if (state)
            follow(*state, NMVpnConnectionStateReason::none);
        else
            m_activePath.clear();
    } catch (const NetworkManagerError &) {
        // the activation ended meanwhile
        if (self)
            m_claiming.remove(path);
    }
}

void NetworkManagerSystemVPN::follow(NMVpnConnectionState state, NMVpnConnectionStateReason reason)
{
    // The current status is compared first, so repeated signals for the same state do not report
    // it again.
    const NEVPNStatus now = status();
    switch (statusFor(state)) {
    case NEVPNStatus::connecting:
        // Connecting is reported only from disconnected; from any other status it changes nothing.
        if (now == NEVPNStatus::disconnected)
            report(NEVPNStatus::connecting);  // the desktop started it
        break;
    case NEVPNStatus::connected:
        // A connection already up keeps its date, and a late connected signal during disconnecting
        // is ignored. The date comes from the stored file when there is one, so a restarted client
        // keeps the tunnel's age.
        if (now != NEVPNStatus::connected && now != NEVPNStatus::disconnecting)
            report(NEVPNStatus::connected, m_store.read().connectedDate.value_or(QDateTime::currentDateTimeUtc()));
        break;
    case NEVPNStatus::disconnected:
        // Each end of the activation bumps the attempt and releases the path, so a pending
        // deadline or start answer finds itself overtaken.
        ++m_attempt;
        m_activePath.clear();
        // Ending while still connecting is a failed start, so the reason goes into the disconnect
        // error before disconnected is reported.
        if (now == NEVPNStatus::connecting) {
            const SystemVPNError error(SystemVPNError::Code::connectionFailed, describeFailure(reason));
            qCWarning(lcPlatform) << "the VPN connection through NetworkManager failed:" << error.localizedDescription();
            setDisconnectError(error);
        } else if (now == NEVPNStatus::connected && reason == NMVpnConnectionStateReason::userDisconnected) {
            // the desktop's stop holds on-demand off, as the client's own does
            emit stopRequested();
        }
        report(NEVPNStatus::disconnected);
        break;
    default:
        break;
    }
}

void NetworkManagerSystemVPN::fail(const SystemVPNError &error)
{
    // Bumping the attempt makes pending tasks stand down. The active path is taken and deactivated
    // in the background without waiting, then the error is recorded and disconnected reported.
    ++m_attempt;
    const QString active = std::exchange(m_activePath, QString());
    if (!active.isEmpty())
        startDetached(deactivate(active), this, "NetworkManager deactivation");
    qCWarning(lcPlatform) << "the VPN connection through NetworkManager failed:" << error.localizedDescription();
    setDisconnectError(error);
    report(NEVPNStatus::disconnected);
}

void NetworkManagerSystemVPN::report(NEVPNStatus next, std::optional<QDateTime> connectedDate)
{
    // Only connected and reasserting keep a connected date; every other status clears it.
    const bool up = next == NEVPNStatus::connected || next == NEVPNStatus::reasserting;
    if (!up)
        connectedDate.reset();
    // Nothing happens when neither the status nor the date changes.
    if (next == status() && connectedDate == this->connectedDate())
        return;
    // The file is rewritten only when the date differs from the stored one, for example on
    // reaching connected or on leaving it.
    if (storedProfile() && connectedDate != m_store.read().connectedDate)
        m_store.write({storedProfile(), connectedDate});  // a restarted client finds the tunnel's age
    setStatus(next, connectedDate);
}

QCoro::Task<> NetworkManagerSystemVPN::synchronise()
{
    QPointer self(this);
    // The attempt is sampled before the reads; if a start or stop begins meanwhile, whatever is
    // found is not applied.
    const int attempt = m_attempt;
    try {
        co_await refreshPermission();
        const std::optional<ActiveConnection> active = co_await findActiveConnection();
        if (!self)
            co_return;
        if (attempt == m_attempt && storedProfile()) {
            if (active) {
                m_activePath = active->path;
                follow(active->state, NMVpnConnectionStateReason::none);
            } else if (status() != NEVPNStatus::disconnected && status() != NEVPNStatus::connecting) {
                report(NEVPNStatus::disconnected);
            }
        }
    } catch (const NetworkManagerError &error) {
        qCWarning(lcPlatform) << "NetworkManager's state could not be read:" << error.message();
    }
    // On-demand is started after the first read whether or not the read succeeded; later runs find
    // it already built.
    if (self)
        startOnDemand();
}

QCoro::Task<> NetworkManagerSystemVPN::refreshPermission()
{
    QPointer self(this);
    try {
        const QList<QVariant> reply =
            co_await m_bus.call(NM::managerPath, NM::managerInterface, "GetPermissions");
        // An absent key reads as an empty string, which writePreferences takes as a value not yet
        // read.
        if (self)
            m_networkControl = qdbus_cast<NMStringMap>(reply.value(0)).value(networkControl);
    } catch (const NetworkManagerError &error) {
        qCDebug(lcPlatform) << "NetworkManager's permissions could not be read:" << error.message();
    }
}

void NetworkManagerSystemVPN::permissionsChanged()
{
    startDetached(refreshPermission(), this, "NetworkManager permissions read");
}

QCoro::Task<std::optional<QString>> NetworkManagerSystemVPN::connectionPath() const
{
    QList<QVariant> reply;
    try {
        const QVariantList arguments{m_uuid};
        reply = co_await m_bus.call(NM::settingsPath, NM::settingsInterface, "GetConnectionByUuid", arguments);
    } catch (const NetworkManagerError &error) {
        // Only "no such connection" becomes nullopt; any other error, a time-out included, reaches
        // the caller.
        if (error.name() != QStringLiteral("org.freedesktop.NetworkManager.Settings.InvalidConnection"))
            throw;
        co_return std::nullopt;
    }
    co_return reply.value(0).value<QDBusObjectPath>().path();
}

QCoro::Task<std::optional<NetworkManagerSystemVPN::ActiveConnection>> NetworkManagerSystemVPN::findActiveConnection() const
{
    const QVariant value =
        co_await m_bus.property(NM::managerPath, NM::managerInterface, "ActiveConnections");
    const QList<QDBusObjectPath> paths = qdbus_cast<QList<QDBusObjectPath>>(value);
    // The first active connection with our uuid and a readable VPN state is returned. One that
    // ends during the walk is skipped.
    for (const QDBusObjectPath &path : paths) {
        QVariant uuid;
        try {
            uuid = co_await m_bus.property(path.path(), NM::activeInterface, "Uuid");
        } catch (const NetworkManagerError &) {
            continue;  // gone meanwhile
        }
        if (uuid.toString() != m_uuid)
            continue;
        const std::optional<NMVpnConnectionState> state = co_await vpnState(path.path());
        if (state)
            co_return ActiveConnection{path.path(), *state};
    }
    co_return std::nullopt;
}

QCoro::Task<std::optional<NMVpnConnectionState>> NetworkManagerSystemVPN::vpnState(QString activePath) const
{
    QVariant state;
    try {
        // Any error reading the property yields nullopt rather than an exception.
        state = co_await m_bus.property(activePath, NM::vpnConnectionInterface, "VpnState");
    } catch (const NetworkManagerError &) {
        co_return std::nullopt;
    }
    co_return NMVpnConnectionState(state.toUInt());
}

QCoro::Task<bool> NetworkManagerSystemVPN::deactivate(QString activePath) const
{
    // This never throws; it returns whether NetworkManager accepted the deactivation.
    try {
        const QVariantList arguments{objectPath(activePath)};
        co_await m_bus.call(NM::managerPath, NM::managerInterface, "DeactivateConnection", arguments);
    } catch (const NetworkManagerError &error) {
        // usually: it ended already
        qCDebug(lcPlatform) << "NetworkManager did not deactivate" << activePath << ':' << error.message();
        co_return false;
    }
    co_return true;
}

QCoro::Task<std::optional<QByteArray>> NetworkManagerSystemVPN::password(QString uuid)
{
    const auto &stored = storedProfile();
    // Only this login's uuid, with a stored profile that has a protocol configuration, gets a
    // password; any other request gets none.
    if (uuid != m_uuid || !stored || !stored->protocolConfiguration)
        co_return std::nullopt;
    // The profile holds only a reference to the password, which the secret store resolves.
    const QString reference = QString::fromUtf8(stored->protocolConfiguration->passwordReference);
    std::optional<QByteArray> secret = co_await m_secrets.resolveReference(reference);
    co_return secret;
}

void NetworkManagerSystemVPN::startOnDemand()
{
    // The controller is built once; later synchronise runs leave the existing one in place.
    if (m_onDemand)
        return;
    m_onDemand = std::make_unique<OnDemandController>(*this, m_monitor, clock());
    m_onDemand->setRetryDelays(m_options.firstRetry, m_options.retryCeiling);
    // the plugin cannot tell a refused password from a refused certificate: two strikes and it waits
    m_onDemand->setFailureLimit(2);
}
