/*
 * Registering only writes a log line under the push category and never emits either signal.
 */
#include "platform/notifications/RemoteNotificationRegistrar.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcPush, "varnhold.push")

void DesktopRemoteNotificationRegistrar::registerForRemoteNotifications()
{
    qCInfo(lcPush) << "remote notifications are not available on this desktop";
}
