#pragma once

#include <QByteArray>
#include <QString>

// What the shell hands the push-notification service; resolving it once at launch creates it.
class ShellPushNotificationServiceProtocol
{
public:
    virtual ~ShellPushNotificationServiceProtocol() = default;
    virtual void handleDeviceToken(const QByteArray &deviceToken) = 0;
    virtual void handleDeviceTokenError(const QString &error) = 0;
};
