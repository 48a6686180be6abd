/*
 * Drives on-demand starts from the manager's signals and the path monitor through one timer: every
 * event that may call for a start schedules evaluate, which starts the tunnel only when nothing
 * holds it off, a profile is stored, the tunnel is disconnected and the rules match the current
 * path. statusChanged counts failed attempts for the retry delay and sets the halted and refused
 * flags. A save clears those flags, a path change clears the suppression and the attempt count,
 * and a stop suppresses.
 */
#include "platform/systemvpn/OnDemandController.h"

#include <utility>

#include "foundation/clock/Clock.h"
#include "platform/log/PlatformLog.h"
#include "platform/pathmonitor/PathMonitorProtocol.h"
#include "platform/systemvpn/SystemVPNManagerProtocol.h"

OnDemandController::OnDemandController(SystemVPNManagerProtocol &manager, PathMonitorProtocol &monitor, Clock &clock,
                                       QObject *parent)
    : QObject(parent)
    , m_manager(manager)
    , m_monitor(monitor)
    , m_evaluation(clock.createTimer())
    , m_lastStatus(manager.status())
{
    connect(m_evaluation.get(), &ClockTimer::timeout, this, &OnDemandController::evaluate);
    connect(&m_manager, &SystemVPNManagerProtocol::statusDidChange, this, &OnDemandController::statusChanged);
    connect(&m_manager, &SystemVPNManagerProtocol::preferencesChanged, this, [this] {
        m_suppressed = false;
        m_halted = false;
        m_failuresOnNetwork = 0;
        m_profileRefused = false;
        evaluateSoon();
    });
    connect(&m_manager, &SystemVPNManagerProtocol::startRequested, this, [this] { m_suppressed = false; });
    connect(&m_manager, &SystemVPNManagerProtocol::stopRequested, this, [this] {
        m_suppressed = true;
        m_evaluation->stop();
    });
    connect(&m_monitor, &PathMonitorProtocol::pathUpdated, this, [this] {
        m_suppressed = false;
        m_failedAttempts = 0;
        evaluateSoon();
    });
    // The first evaluation is queued here, so the rules apply at start-up without waiting for a
    // path change.
    m_monitor.start();
    evaluateSoon();
}

OnDemandController::~OnDemandController() = default;

void OnDemandController::setRetryDelays(std::chrono::milliseconds first, std::chrono::milliseconds ceiling)
{
    m_firstRetry = first;
    m_retryCeiling = ceiling;
}

void OnDemandController::statusChanged(NEVPNStatus status)
{
    const NEVPNStatus previous = std::exchange(m_lastStatus, status);
    if (status == NEVPNStatus::connected) {
        m_failedAttempts = 0;
        m_failuresOnNetwork = 0;
        m_profileRefused = false;
    }
    // Only a drop to disconnected leads on; leaving invalid means the profile was just saved.
    if (status != NEVPNStatus::disconnected || m_suppressed || previous == NEVPNStatus::invalid)
        return; // a first save is no drop; preferencesChanged has it in hand
    const auto &reason = m_manager.lastDisconnectError();
    if (previous == NEVPNStatus::connecting && reason && reason->isFinalForProfile()) {
        // refused credentials sent again would only count against the account; an untrusted server stays so
        m_profileRefused = true;
        m_evaluation->stop();
        return;
    }
    if (previous == NEVPNStatus::connecting) {
        ++m_failedAttempts;
        // without a network the server never had its say
        if (m_monitor.currentPath().isSatisfied && m_failureLimit > 0 && ++m_failuresOnNetwork >= m_failureLimit) {
            m_halted = true;
            qCWarning(lcPlatform) << "on-demand stops after" << m_failuresOnNetwork
                                  << "failed attempts in a row until the profile is written again";
        }
    }
    evaluateSoon(retryDelay());
}

std::chrono::milliseconds OnDemandController::retryDelay() const
{
    if (m_failedAttempts == 0)
        return std::chrono::milliseconds::zero();
    std::chrono::milliseconds delay = m_firstRetry;
    // The loop stops once the ceiling is reached, so many attempts cannot overflow the delay: with
    // 1000 ms and 60000 ms, attempt 1 waits 1000, attempt 3 waits 4000, attempt 7 reaches 64000
    // and is cut to 60000.
    for (int i = 1; i < m_failedAttempts && delay < m_retryCeiling; ++i)
        delay *= 2;
    return std::min(delay, m_retryCeiling);
}

void OnDemandController::evaluateSoon(std::chrono::milliseconds delay)
{
    // a later event-loop turn: the caller of a save gets to start the tunnel itself first
    m_evaluation->start(delay);
}

void OnDemandController::evaluate()
{
    const auto &stored = m_manager.storedProfile();
    if (m_suppressed || m_halted || m_profileRefused || !stored || m_manager.status() != NEVPNStatus::disconnected
        || !stored->onDemandMatches(m_monitor.currentPath()))
        return;
    try {
        m_manager.startVPNTunnel();
    } catch (const SystemVPNError &error) {
        // the system's service may come up later: try again as after a failed attempt
        qCWarning(lcPlatform) << "on-demand start refused:" << error.localizedDescription();
        // A refused start lengthens the delay like a failed attempt, but it does not count toward
        // the failure limit, so it never halts on-demand.
        ++m_failedAttempts;
        evaluateSoon(retryDelay());
    }
}
