/*
 * Notification permission is mapped onto whether the freedesktop service answers a
 * GetServerInformation call on the given bus. The status query and the request both come down to
 * that one probe.
 */
#include "platform/notifications/UserNotificationCenter.h"

#include <QDBusMessage>
#include <QDBusPendingCall>

#include <qcorodbuspendingcall.h>

namespace {
const QString kService = QStringLiteral("org.freedesktop.Notifications");
} // namespace

FreedesktopNotificationCenter::FreedesktopNotificationCenter(QDBusConnection bus) : m_bus(std::move(bus)) {}

// Asks the service itself, so an activatable service that is not running yet counts too.
QCoro::Task<bool> FreedesktopNotificationCenter::serviceAnswers()
{
    if (!m_bus.isConnected())
        co_return false;
    const QDBusMessage call = QDBusMessage::createMethodCall(kService, QStringLiteral("/org/freedesktop/Notifications"),
                                                             kService, QStringLiteral("GetServerInformation"));
    // Waits at most 2000 ms. A timeout or an absent service comes back as an error message rather
    // than a reply, so it reads as false.
    const QDBusMessage reply = co_await m_bus.asyncCall(call, 2000);
    co_return reply.type() == QDBusMessage::ReplyMessage;
}

QCoro::Task<int> FreedesktopNotificationCenter::authorizationStatus()
{
    co_return (co_await serviceAnswers()) ? kAuthorized : kDenied;
}

QCoro::Task<bool> FreedesktopNotificationCenter::requestAuthorization(int)
{
    co_return co_await serviceAnswers();
}
