// Pause and resume: on-demand off, an in-process timer and three settings keys that outlive a restart.
#include <QPointer>
#include <QTimer>

#include "foundation/async/StartDetached.h"
#include "foundation/clock/Clock.h"
#include "core/servers/ServersServiceProtocol.h"
#include "core/settings/UserDefaultsStorageProtocol.h"
#include "core/vpn/CancellableWait.h"
#include "core/vpn/NetworkReachabilityServiceProtocol.h"
#include "core/vpn/PauseRecord.h"
#include "core/vpn/VPNConfigurationServiceProtocol.h"
#include "core/vpn/VPNConnectionService.h"
#include "core/vpn/VPNLog.h"
#include "core/vpn/VPNStateServiceProtocol.h"

namespace {

// The remaining time in whole seconds, as the timer waits it.
std::chrono::milliseconds wholeSeconds(double seconds)
{
    // Truncates toward zero: 90.9 s remaining becomes a 90 s wait.
    return std::chrono::seconds(static_cast<qint64>(seconds));
}

QCoro::Task<> resumeWhenDue(QPointer<VPNConnectionServiceProtocol> service, Clock &clock,
                            std::chrono::milliseconds remaining, CancellationToken token)
{
    const bool due = co_await sleepUnlessCancelled(clock, remaining, std::move(token));
    if (due && service)
        co_await service->resumeVPN();
}

} // namespace

bool VPNConnectionService::admitPause()
{
    // On success the gate stays entered; releaseGateLater frees it after pauseGateWindow, 2 s by
    // default, so a second pause within that window is turned away.
    if (!m_pauseGate.tryEnter()) {
        qCInfo(lcVPN).noquote() << "⚠️ pauseVPN: duplicate invocation ignored (debounce window)";
        return false;
    }
    // without a path nothing can be stopped; without a known server a pause would leave the tunnel
    // down for good
    if (m_networkReachabilityService.isConnected() && m_stateService.getCurrentConnectedServer())
        return true;
    // A refused pause releases the gate at once, so a later valid pause is not debounced.
    m_pauseGate.release();
    return false;
}

QCoro::Task<> VPNConnectionService::pauseVPN(PauseMode mode)
{
    if (admitPause())
        co_await performPause(mode);
}

QCoro::Task<> VPNConnectionService::performPause(PauseMode mode)
{
    // admitPause has just checked that a current server exists; this dereference depends on
    // nothing being awaited in between.
    m_pausedServer = m_stateService.getCurrentConnectedServer();
    // The record is written before on-demand is switched off, so a restart in between still finds
    // the pause.
    PauseRecord::write(m_userDefaultsStorage, m_pausedServer->cityCode(), m_clock.now(), mode);
    QPointer self(this);
    try {
        co_await m_configurationService.disableOnDemand();
    } catch (const std::exception &error) {
        qCWarning(lcVPN) << "on-demand could not be switched off for the pause:" << error.what();
    }
    if (!self)
        co_return;
    // mode.rawValue() is the pause length in seconds. The timer is armed even when switching
    // on-demand off failed.
    restartPauseTimer(std::chrono::seconds(mode.rawValue()));
    releaseGateLater();
}

void VPNConnectionService::releaseGateLater()
{
    QPointer self(this);
    startDetached(
        [](QPointer<VPNConnectionService> service, Clock &clock, std::chrono::milliseconds window) -> QCoro::Task<> {
            co_await clock.sleep(window, service.data());
            if (service)
                service->m_pauseGate.release();
            qCInfo(lcVPN).noquote() << "✅ pauseVPN (macOS): debounce gate reset";
        }(self, m_clock, m_timing.pauseGateWindow),
        this, "pause gate release");
}

QCoro::Task<> VPNConnectionService::resumeVPN()
{
    // Without a paused server there is nothing to resume, so repeated calls do nothing.
    if (!m_pausedServer)
        co_return;
    QPointer self(this);
    // resetResuming is the call that clears this flag again.
    m_stateService.resumingAfterPause(true);
    cancelPauseTimer();
    m_stateService.setPauseMode(std::nullopt);
    try {
        co_await m_configurationService.enableOnDemand();
    } catch (const std::exception &error) {
        qCWarning(lcVPN) << "on-demand could not be switched back on:" << error.what();
    }
    if (self)
        forgetPause();
}

QCoro::Task<> VPNConnectionService::checkAndResumePauseIfExpired()
{
    const std::optional<PauseRecord> record = PauseRecord::read(m_userDefaultsStorage);
    if (!record)
        co_return;
    const double remaining = record->remainingSeconds(m_clock.now());
    // A record past its end resumes at once; otherwise the timer restarts with the remaining whole
    // seconds, for example 42.7 s left waits 42 s.
    if (remaining <= 0)
        co_await resumeVPN();
    else
        restartPauseTimer(wholeSeconds(remaining));
}

void VPNConnectionService::restorePauseStateIfNeeded()
{
    const std::optional<PauseRecord> record = PauseRecord::read(m_userDefaultsStorage);
    // A record without a city code is ignored and stays stored.
    if (!record || !record->cityCode)
        return;
    const double remaining = record->remainingSeconds(m_clock.now());
    if (remaining <= 0) {
        PauseRecord::clear(m_userDefaultsStorage);
        return;
    }
    m_pausedServer = m_serversService.serverObject(*record->cityCode);
    // The pause mode is published on the next event-loop pass instead of inside the constructor.
    QTimer::singleShot(0, this, [this, mode = record->mode] { m_stateService.setPauseMode(mode); });
    restartPauseTimer(wholeSeconds(remaining));
}

// Each restart cancels the old token before arming a new detached resume, so a running service has
// at most one pending resume.
void VPNConnectionService::restartPauseTimer(std::chrono::milliseconds remaining)
{
    cancelPauseTimer();
    CancellationToken token;
    m_pauseTimer = token;
    startDetached(resumeWhenDue(QPointer<VPNConnectionServiceProtocol>(this), m_clock, remaining, token), this,
                  "resume after the pause");
}

void VPNConnectionService::cancelPauseTimer()
{
    if (m_pauseTimer)
        m_pauseTimer->cancel();
    m_pauseTimer.reset();
}

// Unlike performCancellation, this also deletes the stored pause record.
void VPNConnectionService::forgetPause()
{
    cancelPauseTimer();
    m_pausedServer = nullptr;
    PauseRecord::clear(m_userDefaultsStorage);
}
