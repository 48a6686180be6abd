#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

// Registration for remote (push) notifications. Answers later through one of the two signals.
class RemoteNotificationRegistrarProtocol : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    virtual void registerForRemoteNotifications() = 0;

signals:
    void didRegister(const QByteArray &deviceToken);
    void didFailToRegister(const QString &error);
};

// The desktop has no remote-notification service: registering delivers no token.
class DesktopRemoteNotificationRegistrar final : public RemoteNotificationRegistrarProtocol
{
    Q_OBJECT
public:
    using RemoteNotificationRegistrarProtocol::RemoteNotificationRegistrarProtocol;
    void registerForRemoteNotifications() override;
};
