#include "platform/strongswan/StrongSwanSystemVPN.h"

#include <QFile>
#include <QTimer>
#include <QPointer>

#include "core/clock/Clock.h"
#include "platform/log/PlatformLog.h"
#include "platform/secretstore/SecretStoreProtocol.h"
#include "platform/strongswan/StrongSwanProfile.h"
#include "platform/vici/ViciClient.h"
#include "platform/vici/ViciError.h"

namespace {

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
    for (const auto &child : sa.section("child-sas").entries())
        installed |= child.kind == ViciMessage::Kind::Section && child.section->value("state") == "INSTALLED";
    if (!installed)
        return std::nullopt;
    const qint64 since = sa.value("established").toLongLong();
    return QDateTime::currentDateTimeUtc().addSecs(-since);
}

} // namespace

StrongSwanSystemVPN::StrongSwanSystemVPN(Options options, PathMonitorProtocol &monitor, SecretStoreProtocol &secrets,
                                         QObject *parent)
    : SystemVPNManagerProtocol(parent), m_options(std::move(options)), m_monitor(monitor), m_secrets(secrets),
      m_store(m_options.stateFile)
{
    const VPNProfileStore::State state = m_store.read();
    restoreState(state.profile, state.profile ? NEVPNStatus::disconnected : NEVPNStatus::invalid);

    m_vici = std::make_unique<ViciClient>(
        m_options.socketPath, QList<QByteArray>{"ike-updown", "child-updown", "ike-rekey", "child-rekey"},
        ViciClient::Options{m_options.commandTimeout, m_options.reconnectInterval});
    connect(m_vici.get(), &ViciClient::eventReceived, this, &StrongSwanSystemVPN::eventReceived);
    connect(m_vici.get(), &ViciClient::connected, this, [this] { synchronise(); });
    connect(m_vici.get(), &ViciClient::disconnected, this, [this] {
        m_caLoaded = false;
        // charon went away: whether the tunnel lives is unknown until the next listing
        if (status() == NEVPNStatus::connected)
            report(NEVPNStatus::reasserting, connectedDate());
    });
    m_vici->start();
    // without charon there is nothing to list: the restored state stands and on-demand may try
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
    ++m_attempt;
    terminate();  // the tunnel ends now; no status follows from it
    co_return;
}

void StrongSwanSystemVPN::startTunnel(const VPNProfile &profile)
{
    const int attempt = ++m_attempt;
    NEVPNProtocolIKEv2 ikev2 = *profile.protocolConfiguration;
    // the outcome must not be reported from inside startVPNTunnel
    QMetaObject::invokeMethod(this, [this, attempt, ikev2] { runStart(attempt, ikev2); }, Qt::QueuedConnection);
}

QCoro::Task<> StrongSwanSystemVPN::runStart(int attempt, NEVPNProtocolIKEv2 ikev2)
{
    QPointer self(this);
    try {
        co_await loadConnection(ikev2);
        if (!self || attempt != m_attempt)
            co_return;
        ViciMessage initiate;
        initiate.add("child", name).add("ike", name).add("timeout", QByteArray::number(m_options.startTimeout.count()));
        initiate.add("init-limits", "no");
        // charon raises no event for an attempt that fails before it is up: its answer decides
        co_await m_vici->commandOnOwnConnection("initiate", initiate, m_options.startTimeout + m_options.commandTimeout);
        if (!self || attempt != m_attempt)
            co_return;
        if (co_await synchronise())
            co_return;
        if (!self || attempt != m_attempt)
            co_return;
        qCWarning(lcPlatform) << "charon reported the tunnel up but lists no installed SA";
    } catch (const std::exception &error) {
        if (!self || attempt != m_attempt)
            co_return;
        qCWarning(lcPlatform) << "the strongSwan tunnel did not come up:" << error.what();
    }
    co_await terminate();
    if (self && attempt == m_attempt)
        report(NEVPNStatus::disconnected);
}

QCoro::Task<> StrongSwanSystemVPN::loadConnection(const NEVPNProtocolIKEv2 &ikev2)
{
    QPointer self(this);
    std::optional<QByteArray> password = co_await m_secrets.resolveReference(QString::fromUtf8(ikev2.passwordReference));
    if (!password)
        throw SystemVPNError(SystemVPNError::Code::startRefused, QStringLiteral("The VPN password is missing"));
    QList<QByteArray> certificates;
    for (const QString &path : std::as_const(m_options.caFiles)) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            throw SystemVPNError(SystemVPNError::Code::startRefused,
                                 QStringLiteral("The CA file %1 cannot be read").arg(path));
        certificates.append(file.readAll());
    }
    if (!self)
        co_return;
    if (!m_caLoaded) {
        for (const QByteArray &certificate : std::as_const(certificates)) {
            co_await m_vici->command("load-cert",
                                     ViciMessage().add("type", "X509").add("flag", "CA").add("data", certificate));
            if (!self)
                co_return;
        }
        m_caLoaded = true;
    }
    co_await m_vici->command("load-shared", StrongSwanProfile::sharedSecret(ikev2, *password));
    if (!self)
        co_return;
    co_await m_vici->command("load-conn",
                             StrongSwanProfile::connection(ikev2, certificates, m_options.mediumDeadPeerDelay));
}

void StrongSwanSystemVPN::stopTunnel()
{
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
    try {
        ViciMessage request;
        request.add("ike", name).add("force", "yes").add("timeout", "-1");
        co_await m_vici->commandOnOwnConnection("terminate", request, m_options.commandTimeout);
    } catch (const ViciError &error) {
        // nothing to end is the usual answer when the attempt never got an SA
        qCDebug(lcPlatform) << "strongSwan terminate:" << error.what();
    }
    if (!self)
        co_return;
    try {
        co_await m_vici->command("unload-shared", ViciMessage().add("id", StrongSwanProfile::secretId.toByteArray()));
    } catch (const ViciError &error) {
        qCDebug(lcPlatform) << "strongSwan unload-shared:" << error.what();
    }
}

QCoro::Task<bool> StrongSwanSystemVPN::synchronise()
{
    QPointer self(this);
    const int attempt = m_attempt;
    std::optional<QDateTime> established;
    bool listed = false;
    try {
        const QList<ViciMessage> sas = co_await m_vici->listSas(ViciMessage().add("ike", name));
        listed = true;
        for (const ViciMessage &sa : sas) {
            if (!established)
                established = establishedChild(sa);
        }
    } catch (const ViciError &error) {
        qCWarning(lcPlatform) << "strongSwan SAs could not be listed:" << error.what();
    }
    if (!self)
        co_return false;
    if (listed && attempt == m_attempt && storedProfile()) {
        const NEVPNStatus now = status();
        if (established && now != NEVPNStatus::disconnecting)
            report(NEVPNStatus::connected, connectedDate().value_or(*established));
        else if (!established && now != NEVPNStatus::connecting)
            report(NEVPNStatus::disconnected);
    }
    startOnDemand();
    co_return established.has_value();
}

void StrongSwanSystemVPN::startOnDemand()
{
    if (m_onDemand)
        return;
    m_onDemand = std::make_unique<OnDemandController>(*this, m_monitor, Clock::system());
    m_onDemand->setRetryDelays(m_options.firstRetry, m_options.retryCeiling);
}

void StrongSwanSystemVPN::eventReceived(const QByteArray &event, const ViciMessage &message)
{
    if (!message.has(name) || !storedProfile())
        return;
    const bool up = message.value("up") == "yes";
    const NEVPNStatus now = status();
    if (event == "child-updown" && up) {
        if (now == NEVPNStatus::connecting || now == NEVPNStatus::reasserting)
            report(NEVPNStatus::connected, establishedChild(message).value_or(QDateTime::currentDateTimeUtc()));
        else if (now != NEVPNStatus::connected)
            terminate();  // an SA nobody asked for (a stop overtook the attempt)
    } else if ((event == "child-updown" || event == "ike-updown") && !up) {
        // an attempt that fails before it is up raises nothing; this is a tunnel that went down
        if (now == NEVPNStatus::connected || now == NEVPNStatus::reasserting) {
            ++m_attempt;
            report(NEVPNStatus::disconnected);
        }
    }
    // rekeying keeps the tunnel and its connected date
}

void StrongSwanSystemVPN::report(NEVPNStatus next, std::optional<QDateTime> connectedDate)
{
    if (next == status() && connectedDate == this->connectedDate())
        return;
    const bool up = next == NEVPNStatus::connected || next == NEVPNStatus::reasserting;
    setStatus(next, up ? connectedDate : std::nullopt);
}
