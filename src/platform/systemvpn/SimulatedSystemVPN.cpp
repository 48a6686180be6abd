/*
 * Simulates the system's VPN service in-process: the profile and, while the tunnel is up, its
 * connected date persist in one state file. Start, stop and preferences calls finish after
 * clock-timed latencies set by the knobs, and fail where a knob asks. Every start, stop, injection
 * and removal bumps m_attempt; a detached run that wakes to a newer value drops its outcome.
 * settle alone moves the status, drops the held password once the tunnel is no longer up and
 * rewrites the state file.
 */
#include "platform/systemvpn/SimulatedSystemVPN.h"

#include <QDir>
#include <QPointer>
#include <qcorosignal.h>

#include "foundation/async/StartDetached.h"
#include "foundation/clock/Clock.h"
#include "platform/log/PlatformLog.h"
#include "platform/secretstore/SecretStoreProtocol.h"

namespace {

NEVPNStatus restoredStatus(const VPNProfileStore::State &state)
{
    // A stored connected date means the tunnel was up when the client last ran, so it is restored
    // as connected.
    if (!state.profile)
        return NEVPNStatus::invalid;
    return state.connectedDate ? NEVPNStatus::connected : NEVPNStatus::disconnected;
}

} // namespace

SimulatedSystemVPN::SimulatedSystemVPN(const QString &stateFile, PathMonitorProtocol &monitor,
                                       SecretStoreProtocol &secrets, Clock &clock, QObject *parent)
    : SystemVPNManagerProtocol(clock, parent), m_store(stateFile), m_secrets(secrets)
{
    VPNProfileStore::State state = m_store.read();
    // A connected date without a profile is dropped, so the restored status is invalid and has no
    // date.
    if (!state.profile)
        state.connectedDate.reset();
    const NEVPNStatus status = restoredStatus(state);
    restoreState(state.profile, status, state.connectedDate);
    // Made only after the state is restored, so the controller's last status starts from the
    // restored one.
    m_onDemand = std::make_unique<OnDemandController>(*this, monitor, clock);
}

QString SimulatedSystemVPN::stateFileIn(const QString &folder)
{
    return QDir(folder).filePath(QStringLiteral("simulated.json"));
}

// A timer even without latency: the system answers on a later turn, from a queue of its own. A
// backend destroyed meanwhile ends the wait, so no caller stays suspended on it for good.
QCoro::Task<> SimulatedSystemVPN::systemLatency(std::chrono::milliseconds duration)
{
    const std::unique_ptr<ClockTimer> answer = clock().createTimer();
    connect(this, &QObject::destroyed, answer.get(), &ClockTimer::timeout);
    answer->start(duration);
    co_await qCoro(answer.get(), &ClockTimer::timeout);
}

QCoro::Task<> SimulatedSystemVPN::preferencesCall(bool fail, SystemVPNError::Code code, const char *what)
{
    co_await systemLatency(knobs.preferencesLatency);
    if (fail)
        throw SystemVPNError(code, QStringLiteral("The VPN preferences could not be %1").arg(QLatin1String(what)));
}

QCoro::Task<std::optional<VPNProfile>> SimulatedSystemVPN::readPreferences()
{
    // The backend may be destroyed during the wait; the guard keeps members from being touched
    // afterwards.
    QPointer self(this);
    co_await preferencesCall(knobs.failLoad, SystemVPNError::Code::loadFailed, "loaded");
    if (!self)
        co_return std::nullopt;
    co_return storedProfile();
}

QCoro::Task<> SimulatedSystemVPN::writePreferences(const VPNProfile &profile)
{
    QPointer self(this);
    // The profile is copied before the wait, so the save does not rely on the caller's object
    // outliving the suspension.
    const VPNProfile saving = profile;
    co_await preferencesCall(knobs.failSave, SystemVPNError::Code::saveFailed, "saved");
    if (!self)
        co_return;
    // The current connected date is kept, so a save while the tunnel is up is still restored as
    // connected.
    m_store.save({saving, connectedDate()});
}

QCoro::Task<> SimulatedSystemVPN::erasePreferences()
{
    QPointer self(this);
    co_await preferencesCall(knobs.failRemove, SystemVPNError::Code::removeFailed, "removed");
    if (!self)
        co_return;
    m_store.remove();
    // Removal voids any start or stop still waiting and forgets the tunnel's password.
    ++m_attempt;
    m_tunnelPassword.reset();
}

void SimulatedSystemVPN::startTunnel(const VPNProfile &profile)
{
    if (knobs.refuseStart)
        throw SystemVPNError(SystemVPNError::Code::startRefused, QStringLiteral("The VPN service refused to start"));
    // The bumped number goes to the run, which acts only if no later call has bumped it again.
    startDetached(runStart(++m_attempt, profile.protocolConfiguration->passwordReference), this,
                  "simulated tunnel start");
}

QCoro::Task<> SimulatedSystemVPN::runStart(int attempt, QByteArray passwordReference)
{
    QPointer self(this);
    // the timer also keeps the outcome out of the startVPNTunnel call
    co_await systemLatency(knobs.startLatency);
    std::optional<QByteArray> password;
    try {
        if (self)
            password = co_await m_secrets.resolveReference(QString::fromUtf8(passwordReference));
    } catch (const std::exception &error) {
        qCWarning(lcPlatform) << "the VPN password could not be read:" << error.what();
    }
    if (!self || attempt != m_attempt)
        co_return;
    if (!password || knobs.failAfterConnecting) {
        // The failure reason is recorded only for a simulated drop after connecting, and only when
        // a knob sets one; a missing password disconnects without a reason.
        if (knobs.failAfterConnecting && knobs.failureReason)
            setDisconnectError(*knobs.failureReason);
        settle(NEVPNStatus::disconnected, std::nullopt);
        co_return;
    }
    m_tunnelPassword = password;
    settle(NEVPNStatus::connected, clock().now());
}

void SimulatedSystemVPN::stopTunnel()
{
    // the system ends the tunnel whether or not the client stays to see it: a client that quits
    // meanwhile must not find it running when it starts again
    if (storedProfile())
        m_store.write({storedProfile(), std::nullopt});
    startDetached(runStop(++m_attempt), this, "simulated tunnel stop");
}

QCoro::Task<> SimulatedSystemVPN::runStop(int attempt)
{
    QPointer self(this);
    co_await systemLatency(knobs.stopLatency);
    if (self && attempt == m_attempt)
        settle(NEVPNStatus::disconnected, std::nullopt);
}

void SimulatedSystemVPN::injectStatus(NEVPNStatus status, std::optional<QDateTime> connectedDate)
{
    ++m_attempt;
    // Disconnecting and reasserting still have a tunnel, so they keep the existing connected date,
    // or the clock's now when there is none.
    const bool up = status == NEVPNStatus::connected || status == NEVPNStatus::reasserting
        || status == NEVPNStatus::disconnecting;
    if (up && !connectedDate)
        connectedDate = this->connectedDate().value_or(clock().now());
    settle(status, up ? connectedDate : std::nullopt);
}

void SimulatedSystemVPN::settle(NEVPNStatus status, std::optional<QDateTime> connectedDate)
{
    // The password is held only while the tunnel is connected or reasserting.
    if (status != NEVPNStatus::connected && status != NEVPNStatus::reasserting)
        m_tunnelPassword.reset();
    setStatus(status, connectedDate);
    // only a tunnel that is up survives a restart of the client
    const bool up = status == NEVPNStatus::connected || status == NEVPNStatus::reasserting;
    // Without a stored profile nothing is written, so the state file never holds a date alone.
    if (storedProfile())
        m_store.write({storedProfile(), up ? connectedDate : std::nullopt});
}
