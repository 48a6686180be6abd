/*
 * Mirrors the system VPN manager's status into this service. The status is read at construction,
 * every statusDidChange report is followed, and the status is read once more after the manager's
 * preferences load. Each report is logged and republished, and it drives a one-second repeating
 * timer that formats the time since the manager's connected date. The timer starts on connected
 * and is dropped on disconnected or invalid. A disconnected status with a system reason is kept as
 * a vpnConnectionFailed error and logged once for each distinct failure.
 */
#include "core/vpn/VPNStatusService.h"

#include <QPointer>
#include <algorithm>

#include "foundation/clock/Clock.h"
#include "core/diagnostics/VPNDebugLogger.h"
#include "core/links/TimeTexts.h"
#include "platform/systemvpn/SystemVPNManagerProtocol.h"

namespace {

QCoro::Task<> loadThen(SystemVPNManagerProtocol &manager, std::function<void()> onLoaded)
{
    QPointer guard(&manager);
    try {
        co_await manager.loadFromPreferences();
    } catch (const SystemVPNError &) {
        co_return; // the first notification brings the status up to date
    }
    // onLoaded runs only if the manager still exists after the await.
    if (guard)
        onLoaded();
}

} // namespace

VPNStatusService::VPNStatusService(SystemVPNManagerProtocol &manager, Clock &clock, VPNDebugLogger &logger,
                                   QObject *parent)
    : VPNStatusServiceProtocol(parent), m_manager(manager), m_clock(clock), m_logger(logger)
{
    startMonitoring();
}

VPNStatusService::~VPNStatusService()
{
    stopMonitoring();
}

void VPNStatusService::startMonitoring()
{
    m_status = m_manager.status();
    emit connectionStatusChanged(m_status);
    // the manager announces changes on a later turn, in order, with the status they reported
    connect(&m_manager, &SystemVPNManagerProtocol::statusDidChange, this, &VPNStatusService::handleStatusChange);
    QPointer self(this);
    // The callback reads the status again through self, which is null if this service was
    // destroyed before the load finished.
    loadThen(m_manager, [self] {
        if (self)
            self->handleStatusChange(self->m_manager.status());
    });
}

void VPNStatusService::handleStatusChange(NEVPNStatus status)
{
    // The old status is read before m_status changes so the log gets both values. The error is
    // refreshed before the signal, so receivers that read lastDisconnectError see the value for
    // this status.
    const NEVPNStatus old = m_status;
    m_logger.logVPNStatusChange(static_cast<int>(old), static_cast<int>(status));
    m_status = status;
    updateDisconnectError();
    emit connectionStatusChanged(status);
    switch (status) {
    case NEVPNStatus::invalid:
    case NEVPNStatus::disconnected:
        m_timer.reset();
        publishTime(noTime);
        break;
    case NEVPNStatus::connecting:
        m_logger.logTunnelOpening();
        break;
    case NEVPNStatus::connected:
        // A repeated connected report replaces the timer. The time shown is still measured from
        // the connected date, so it does not restart from zero.
        startTimer();
        updateConnectionTime();
        break;
    case NEVPNStatus::reasserting:
    case NEVPNStatus::disconnecting:
        break; // a running timer keeps counting
    }
}

void VPNStatusService::updateDisconnectError()
{
    const std::optional<SystemVPNError> &reason = m_manager.lastDisconnectError();
    // Any status other than disconnected, or a missing reason, clears the kept error.
    if (m_status != NEVPNStatus::disconnected || !reason) {
        m_lastDisconnectError.reset();
        return;
    }
    const VPNError failure(VPNError::vpnConnectionFailed, std::make_exception_ptr(*reason));
    if (m_lastDisconnectError == failure)
        return;  // the same failure, announced again
    m_lastDisconnectError = failure;
    m_logger.logConnectionFailure(failure.errorDescription());
}

void VPNStatusService::startTimer()
{
    m_timer = m_clock.createTimer();
    m_timer->setSingleShot(false);
    connect(m_timer.get(), &ClockTimer::timeout, this, &VPNStatusService::updateConnectionTime);
    m_timer->start(std::chrono::seconds(1));
}

void VPNStatusService::updateConnectionTime()
{
    const std::optional<QDateTime> since = m_manager.connectedDate();
    if (!since) {
        publishTime(noTime);
        return;
    }
    // a clock set back shows zero rather than a negative time
    const double elapsed = std::max<qint64>(0, since->msecsTo(m_clock.now())) / 1000.0;
    // Milliseconds become fractional seconds; for example, 90500 ms gives 90.5.
    publishTime(formatDuration(elapsed));
}

void VPNStatusService::stopMonitoring()
{
    // Every connection from the manager to this service is dropped before the timer, so no report
    // or tick arrives during destruction.
    disconnect(&m_manager, nullptr, this, nullptr);
    m_timer.reset();
}

void VPNStatusService::publishTime(const QString &time)
{
    m_time = time;
    emit connectionTimeChanged(time);
}
