/*
 * Holds the bus for the whole process, created on first use and never deleted. post emits posted
 * directly, with no queue.
 */
#include "app/connection/NotificationBus.h"

NotificationBus &NotificationBus::shared()
{
    static NotificationBus *bus = new NotificationBus;  // outlives every observer
    return *bus;
}

void NotificationBus::post(const QString &name, const QVariantMap &userInfo)
{
    emit posted(name, userInfo);
}
