/*
 * A fake freedesktop notification server and a helper that puts it on a bus under the desktop
 * service's name and object path. The notification tests use them to make the service appear on
 * their private bus partway through a test.
 */
#pragma once

#include <QDBusConnection>
#include <QObject>

#include "tests/support/PrivateBus.h"

// The bare minimum of a freedesktop notification server.
class FakeNotificationServer : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public slots:
    // QtDBus turns a slot's non-const reference parameters into extra output arguments. The reply
    // therefore carries the name "fake", then the vendor, the version and the spec version.
    QString GetServerInformation(QString &vendor, QString &version, QString &specVersion)
    {
        vendor = QStringLiteral("test");
        version = QStringLiteral("1");
        specVersion = QStringLiteral("1.2");
        return QStringLiteral("fake");
    }
};

// Serves FakeNotificationServer on `bus` as the desktop's notification service.
inline bool serveNotifications(QDBusConnection bus, FakeNotificationServer &server)
{
    // Both steps must succeed: the object is exported first, then the well-known name is claimed.
    return bus.registerObject(QStringLiteral("/org/freedesktop/Notifications"), &server,
                              QDBusConnection::ExportAllSlots)
        && bus.registerService(QStringLiteral("org.freedesktop.Notifications"));
}
