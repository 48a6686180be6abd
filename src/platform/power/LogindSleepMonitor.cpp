/*
 * Follows logind's PrepareForSleep signal on the system bus and turns its resume edge into
 * didWake. When the bus or the subscription is unavailable, the constructor only logs a warning
 * and the monitor never emits.
 */
#include "platform/power/LogindSleepMonitor.h"

#include <QDBusConnection>
#include <QDBusError>

#include "platform/log/PlatformLog.h"

LogindSleepMonitor::LogindSleepMonitor(QObject *parent)
    : SystemSleepMonitorProtocol(parent)
{
    QDBusConnection bus = QDBusConnection::systemBus();
    if (!bus.isConnected()) {
        qCWarning(lcPlatform) << "no system bus: waking from sleep goes unnoticed";
        return;
    }
    if (!bus.connect(QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
                     QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("PrepareForSleep"), this,
                     SLOT(prepareForSleep(bool))))
        qCWarning(lcPlatform) << "cannot follow logind's sleep signal:" << bus.lastError().message();
}

void LogindSleepMonitor::prepareForSleep(bool goingToSleep)
{
    // logind sends true before suspending and false after resuming; only the resume is forwarded.
    if (!goingToSleep)
        emit didWake();
}
