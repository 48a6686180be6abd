/*
 * Drives strongSwan's charon over the vici socket as the system VPN manager. Profiles persist in a
 * state file, starts and stops run as queued coroutines, and charon's up/down events and SA
 * listings become status reports. m_attempt is a shared generation counter: a start, stop, erase
 * or tunnel-down event bumps it. Each coroutine compares its captured number after every await and
 * drops its result once a newer request has begun. A start loads the EAP secret and the
 * connection, then initiates with charon's log captured. It then either confirms by listing SAs or
 * maps the log to an error. Failure paths terminate and unload before reporting disconnected.
 */
#include "platform/strongswan/StrongSwanSystemVPN.h"

#include <QFile>
#include <QTimer>
#include <QPointer>

#include "platform/log/PlatformLog.h"
#include "platform/secretstore/SecretStoreProtocol.h"
#include "platform/strongswan/StrongSwanInitiateLog.h"
#include "platform/strongswan/StrongSwanProfile.h"
#include "platform/strongswan/StrongSwanTrust.h"
#include "platform/vici/ViciClient.h"
#include "platform/vici/ViciConnection.h"
#include "platform/vici/ViciError.h"

namespace {

// The one name used for the connection, its child, and event and listing lookups.
const QByteArray name = StrongSwanProfile::connectionName.toByteArray();

// When the SA of our connection in an event or listing came up; none unless it carries an installed child.
std::optional<QDateTime> establishedChild(const ViciMessage &message)
{
    if (!message.has(name))
        return std::nullopt;
    const ViciMessage sa = message.section(name);
    if (sa.value("state") != "ESTABLISHED")
        return std::nullopt;
    bool installed = false;
    const ViciMessage children = sa.section("child-sas");  // entries() refers into it
    for (const auto &child : children.entries())
        installed |= child.kind == ViciMessage::Kind::Section && child.section->value("state") == "INSTALLED";
    if (!installed)
        return std::nullopt;
    // "established" counts seconds since the IKE SA came up, so 120 gives a date two minutes ago;
    // text that is not a number reads as 0 and gives now.
    const qint64 since = sa.value("established").toLongLong();
    return QDateTime::currentDateTimeUtc().addSecs(-since);
}

SystemVPNError noAnswer()
{
    return SystemVPNError(SystemVPNError::Code::connectionFailed, QStringLiteral("The VPN server did not answer in time"));
}

// Why an initiate that charon answered with a failure ended, from its log and its error message; none
// when neither tells.
std::optional<SystemVPNError> reason(StrongSwanInitiateLog::Failure failure, const QByteArray &answer)
{
    using Failure = StrongSwanInitiateLog::Failure;
    switch (failure) {
    case Failure::credentialsRefused:
        return SystemVPNError(SystemVPNError::Code::authenticationFailed,
                              QStringLiteral("The VPN server refused the user name or password"));
    case Failure::serverNotTrusted:
        return SystemVPNError(SystemVPNError::Code::serverNotTrusted,
                              QStringLiteral("The VPN server's certificate is not trusted"));
    case Failure::serverSilent:
        return noAnswer();
    case Failure::unknown:
        break;
    }
    // "CHILD_SA 'varnhold' not established after 15000ms": the start's deadline passed
    if (answer.contains("not established after"))
        return noAnswer();
    // With no reason, the caller reports a plain disconnect without an error.
    return std::nullopt;
}

} // namespace

StrongSwanSystemVPN::StrongSwanSystemVPN(Options options, PathMonitorProtocol &monitor, SecretStoreProtocol &secrets,
                                         Clock &clock, QObject *parent)
    : SystemVPNManagerProtocol(clock, parent), m_options(std::move(options)), m_monitor(monitor), m_secrets(secrets),
      m_store(m_options.stateFile)
{
    // A stored profile restores as disconnected and no profile as invalid. The real tunnel state
    // waits for the first listing after charon connects.
    const VPNProfileStore::State state = m_store.read();
    restoreState(state.profile, state.profile ? NEVPNStatus::disconnected : NEVPNStatus::invalid);

    // The manager subscribes to up/down events, which drive status, and to rekey events, which
    // eventReceived ignores.
    m_vici = std::make_unique<ViciClient>(
        m_options.socketPath, QList<QByteArray>{"ike-updown", "child-updown", "ike-rekey", "child-rekey"},
        ViciClient::Options{m_options.commandTimeout, m_options.reconnectInterval});
    connect(m_vici.get(), &ViciClient::eventReceived, this, &StrongSwanSystemVPN::eventReceived);
    // Every connection or reconnection to charon triggers a fresh listing.
    connect(m_vici.get(), &ViciClient::connected, this, [this] { synchronise(); });
    connect(m_vici.get(), &ViciClient::disconnected, this, [this] {
        // charon went away: whether the tunnel lives is unknown until the next listing
        if (status() == NEVPNStatus::connected)
            report(NEVPNStatus::reasserting, connectedDate());
    });
    // without charon there is nothing to list: the restored state stands and on-demand may try
    connect(m_vici.get(), &ViciClient::connectFailed, this, &StrongSwanSystemVPN::startOnDemand);
    m_vici->start();
    // a socket that neither opens nor fails
    QTimer::singleShot(m_options.commandTimeout, this, &StrongSwanSystemVPN::startOnDemand);
}

StrongSwanSystemVPN::~StrongSwanSystemVPN() = default;

QCoro::Task<std::optional<VPNProfile>> StrongSwanSystemVPN::readPreferences()
{
    co_return m_store.read().profile;
}

QCoro::Task<> StrongSwanSystemVPN::writePreferences(const VPNProfile &profile)
{
    m_store.save({profile, std::nullopt});
    co_return;
}

QCoro::Task<> StrongSwanSystemVPN::erasePreferences()
{
    m_store.remove();
    // Bumping the attempt makes any start or stop still running drop its report.
    ++m_attempt;
    terminate();  // the tunnel ends now; no status follows from it
    co_return;
}

void StrongSwanSystemVPN::startTunnel(const VPNProfile &profile)
{
    // the socket connects or fails at once: no attempt is begun that cannot get anywhere
    if (const std::optional<ViciError> failure = ViciConnection::probe(m_options.socketPath)) {
        if (std::optional<SystemVPNError> refusal = unreachable(*failure))
            throw *refusal;
    }
    // The trust is built here, on the caller's stack, so anything it throws reaches the caller of
    // startTunnel. The queued run reuses the cached instance.
    trust();
    const int attempt = ++m_attempt;
    NEVPNProtocolIKEv2 ikev2 = *profile.protocolConfiguration;
    // the outcome must not be reported from inside startVPNTunnel
    QMetaObject::invokeMethod(this, [this, attempt, ikev2] { runStart(attempt, ikev2); }, Qt::QueuedConnection);
}

const StrongSwanTrust &StrongSwanSystemVPN::trust()
{
    if (!m_trust) {
        // An empty list of CA files selects the desktop's CA store; the result is built once and
        // kept.
        m_trust = std::make_unique<StrongSwanTrust>(m_options.caFiles.isEmpty()
                                                        ? StrongSwanTrust::fromDesktopStore(m_options.desktopCaStore)
                                                        : StrongSwanTrust::fromCaFiles(m_options.caFiles));
    }
    return *m_trust;
}

std::optional<SystemVPNError> StrongSwanSystemVPN::unreachable(const ViciError &error) const
{
    // Only these two kinds return an error. Every other kind returns none, so a start that fails
    // with one of them reports disconnected without a reason.
    switch (error.kind()) {
    case ViciError::Kind::NoService:
        return SystemVPNError(SystemVPNError::Code::serviceUnavailable,
                              QStringLiteral("No IKEv2 service is running: strongSwan's charon does not answer on %1")
                                  .arg(m_options.socketPath));
    case ViciError::Kind::NoPermission:
        return SystemVPNError(SystemVPNError::Code::serviceUnavailable,
                              QStringLiteral("No permission to use the IKEv2 service: this user may not open its "
                                             "control socket %1")
                                  .arg(m_options.socketPath));
    case ViciError::Kind::Protocol:
    case ViciError::Kind::Connection:
    case ViciError::Kind::Timeout:
    case ViciError::Kind::Refused:
        break;
    }
    return std::nullopt;
}

QCoro::Task<> StrongSwanSystemVPN::runStart(int attempt, NEVPNProtocolIKEv2 ikev2)
{
    // self guards against the manager being destroyed during an await; the attempt number guards
    // against a newer start or stop taking over.
    QPointer self(this);
    std::optional<SystemVPNError> failure;
    bool initiating = false;
    try {
        co_await loadConnection(ikev2);
        if (!self || attempt != m_attempt)
            co_return;
        ViciMessage initiate;
        // The client waits for the start time-out plus one command time-out, so charon's own
        // deadline normally answers first.
        initiate.add("child", name).add("ike", name).add("timeout", QByteArray::number(m_options.startTimeout.count()));
        // "no" keeps charon's initiation limits from refusing this request.
        initiate.add("init-limits", "no");
        // charon raises no event for an attempt that fails before it is up: its answer and log decide
        initiating = true;
        const ViciClient::LoggedAnswer logged
            = co_await m_vici->commandWithLog("initiate", initiate, m_options.startTimeout + m_options.commandTimeout);
        if (!self || attempt != m_attempt)
            co_return;
        if (logged.answer.value("success") == "yes") {
            // synchronise reports connected itself when it finds an installed child, so true ends
            // the run here.
            const std::optional<bool> up = co_await synchronise();
            if (!self || attempt != m_attempt || up.value_or(false))
                co_return;
            // charon went away once it had the tunnel up: the listing after its return decides
            if (!up && status() == NEVPNStatus::reasserting)
                co_return;
            // This falls through to terminate and a disconnected report with no error.
            qCWarning(lcPlatform) << "charon reported the tunnel up but lists no installed SA";
        } else {
            const StrongSwanInitiateLog log(logged.log);
            failure = reason(log.failure(), logged.answer.value("errmsg"));
            qCWarning(lcPlatform).noquote() << "the strongSwan tunnel did not come up:" << logged.answer.value("errmsg")
                                            << log.failureLines();
        }
    } catch (const std::exception &error) {
        if (!self || attempt != m_attempt)
            co_return;
        // A SystemVPNError, such as the missing password from loadConnection, is kept as it is.
        // Exceptions of other types leave no reason.
        if (const auto *refusal = dynamic_cast<const SystemVPNError *>(&error))
            failure = *refusal;
        else if (const auto *vici = dynamic_cast<const ViciError *>(&error))
            failure = initiating && vici->kind() == ViciError::Kind::Timeout ? noAnswer() : unreachable(*vici);
        qCWarning(lcPlatform) << "the strongSwan tunnel did not come up:" << error.what();
    }
    // Every path that was not superseded, including "up but not listed", unloads before reporting.
    co_await terminate();
    if (self && attempt == m_attempt)
        report(NEVPNStatus::disconnected, std::nullopt, failure);
}

QCoro::Task<> StrongSwanSystemVPN::loadConnection(const NEVPNProtocolIKEv2 &ikev2)
{
    QPointer self(this);
    // A missing password refuses the start; errors from the secret store itself propagate as
    // SecretStoreError and leave no reason.
    std::optional<QByteArray> password = co_await m_secrets.resolveReference(QString::fromUtf8(ikev2.passwordReference));
    if (!password)
        throw SystemVPNError(SystemVPNError::Code::startRefused, QStringLiteral("The VPN password is missing"));
    if (!self)
        co_return;
    // The secret is loaded before the connection that uses it.
    co_await m_vici->command("load-shared", StrongSwanProfile::sharedSecret(ikev2, *password));
    if (!self)
        co_return;
    co_await m_vici->command("load-conn", StrongSwanProfile::connection(ikev2, trust().certificates(),
                                                                         m_options.mediumDeadPeerDelay));
}

void StrongSwanSystemVPN::stopTunnel()
{
    // Bumping the attempt first cancels any start in flight, whose later checks then see a newer
    // attempt.
    const int attempt = ++m_attempt;
    QMetaObject::invokeMethod(this, [this, attempt] { runStop(attempt); }, Qt::QueuedConnection);
}

QCoro::Task<> StrongSwanSystemVPN::runStop(int attempt)
{
    QPointer self(this);
    co_await terminate();
    if (self && attempt == m_attempt)
        report(NEVPNStatus::disconnected);
}

QCoro::Task<> StrongSwanSystemVPN::terminate()
{
    QPointer self(this);
    // The captured number lets the unloads stop once a newer start has begun.
    const int attempt = m_attempt;
    // a newer start has loaded its own: unloading now would take them from under it
    const auto stillOurs = [&] { return self && attempt == m_attempt; };
    try {
        ViciMessage request;
        // force and a timeout of -1 make charon end the IKE SA without waiting for the peer.
        request.add("ike", name).add("force", "yes").add("timeout", "-1");
        co_await m_vici->commandOnOwnConnection("terminate", request, m_options.commandTimeout);
    } catch (const ViciError &error) {
        // nothing to end is the usual answer when the attempt never got an SA
        qCDebug(lcPlatform) << "strongSwan terminate:" << error.what();
    }
    const QList<QPair<QByteArray, ViciMessage>> unloads{
        {"unload-shared", ViciMessage().add("id", StrongSwanProfile::secretId.toByteArray())},
        {"unload-conn", ViciMessage().add("name", name)},
    };
    for (const auto &[command, request] : unloads) {
        // This is checked before each unload because each await may let a newer start load its
        // own; the terminate above is sent regardless.
        if (!stillOurs())
            co_return;
        try {
            co_await m_vici->command(command, request);
        } catch (const ViciError &error) {
            qCDebug(lcPlatform) << "strongSwan" << command << error.what();
        }
    }
}

QCoro::Task<std::optional<bool>> StrongSwanSystemVPN::synchronise()
{
    QPointer self(this);
    const int attempt = m_attempt;
    std::optional<QDateTime> established;
    bool listed = false;
    try {
        const QList<ViciMessage> sas = co_await m_vici->listSas(ViciMessage().add("ike", name));
        listed = true;
        for (const ViciMessage &sa : sas) {
            // The first SA with an installed child decides the date; later ones cannot replace it.
            if (!established)
                established = establishedChild(sa);
        }
    } catch (const ViciError &error) {
        qCWarning(lcPlatform) << "strongSwan SAs could not be listed:" << error.what();
    }
    // A manager destroyed during the listing answers false and reports nothing.
    if (!self)
        co_return false;
    // Status moves only when the listing succeeded, no newer attempt began during it, and a
    // profile is stored.
    if (listed && attempt == m_attempt && storedProfile()) {
        const NEVPNStatus now = status();
        // A start still connecting is not shown as disconnected, and a stop still disconnecting is
        // not shown as connected.
        if (established && now != NEVPNStatus::disconnecting)
            report(NEVPNStatus::connected, connectedDate().value_or(*established));
        else if (!established && now != NEVPNStatus::connecting)
            report(NEVPNStatus::disconnected);
    }
    startOnDemand();
    // nullopt means "could not list", which runStart tells apart from "listed, nothing up".
    if (!listed)
        co_return std::nullopt;
    co_return established.has_value();
}

void StrongSwanSystemVPN::startOnDemand()
{
    // The controller is created once, whichever of connection, listing or the timer comes first.
    if (m_onDemand)
        return;
    m_onDemand = std::make_unique<OnDemandController>(*this, m_monitor, clock());
    m_onDemand->setRetryDelays(m_options.firstRetry, m_options.retryCeiling);
}

void StrongSwanSystemVPN::eventReceived(const QByteArray &event, const ViciMessage &message)
{
    // Events for other connections, or arriving while no profile is stored, are ignored.
    if (!message.has(name) || !storedProfile())
        return;
    const bool up = message.value("up") == "yes";
    const NEVPNStatus now = status();
    if (event == "child-updown" && up) {
        // Only a pending start or a reasserting tunnel becomes connected. If the event lacks an
        // installed child, the date falls back to now.
        if (now == NEVPNStatus::connecting || now == NEVPNStatus::reasserting)
            report(NEVPNStatus::connected, establishedChild(message).value_or(QDateTime::currentDateTimeUtc()));
        else if (now != NEVPNStatus::connected)
            terminate();  // an SA nobody asked for (a stop overtook the attempt)
    } else if ((event == "child-updown" || event == "ike-updown") && !up) {
        // an attempt that fails before it is up raises nothing; this is a tunnel that went down
        if (now == NEVPNStatus::connected || now == NEVPNStatus::reasserting) {
            // Bumping the attempt makes any start or stop still in flight drop its own report over
            // this one.
            ++m_attempt;
            report(NEVPNStatus::disconnected);
            terminate();  // what it loaded goes with it; a restart loads it again
        }
    }
    // rekeying keeps the tunnel and its connected date
}

void StrongSwanSystemVPN::report(NEVPNStatus next, std::optional<QDateTime> connectedDate,
                                 std::optional<SystemVPNError> failure)
{
    // A failure is recorded even when status and date are unchanged, and then the status is always
    // set.
    if (failure)
        setDisconnectError(std::move(*failure));
    else if (next == status() && connectedDate == this->connectedDate())
        return;
    // Only connected and reasserting carry a date; every other state clears it.
    const bool up = next == NEVPNStatus::connected || next == NEVPNStatus::reasserting;
    setStatus(next, up ? connectedDate : std::nullopt);
}
