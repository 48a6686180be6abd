#pragma once

#include <QObject>

#include <qcorotask.h>

#include "core/model/SystemTypes.h"

class ApplicationEvents;
class UserDefaultsStorageProtocol;
class UserNotificationCenterProtocol;

class NotificationPermissionServiceProtocol : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // Whether notifications are allowed, as last sent.
    virtual bool notificationStatus() const = 0;
    // Whether the system granted the request; throws the centre's NotificationCenterError.
    virtual QCoro::Task<bool> requestNotificationsPermission() = 0;
    virtual QCoro::Task<NotificationAuthorizationStatus> checkNotificationsStatus() = 0;
    // On: the request. Off: an update, then true (the system's permission cannot be withdrawn here).
    virtual QCoro::Task<bool> handleNotificationsToggle(bool isEnabled) = 0;
    // Re-reads the status, stores and sends the flag.
    virtual QCoro::Task<> updateNotificationStatus() = 0;

signals:
    // Sent after every update, changed or not.
    void notificationStatusSent(bool isEnabled);
};

// Keeps "isNotificationsEnabled" in step with the system's authorisation: at creation, on
// every activation of the application, after every request and every switch change.
class NotificationPermissionService final : public NotificationPermissionServiceProtocol
{
    Q_OBJECT
public:
    NotificationPermissionService(UserNotificationCenterProtocol &notificationCenter,
                                  UserDefaultsStorageProtocol &userDefaultsStorage,
                                  ApplicationEvents &applicationEvents, QObject *parent = nullptr);

    // The centre's raw status: 0 not determined, 1 denied, 2 to 4 authorized, others not determined.
    static NotificationAuthorizationStatus authorizationStatus(int rawStatus);

    bool notificationStatus() const override { return m_notificationStatus; }
    QCoro::Task<bool> requestNotificationsPermission() override;
    QCoro::Task<NotificationAuthorizationStatus> checkNotificationsStatus() override;
    QCoro::Task<bool> handleNotificationsToggle(bool isEnabled) override;
    QCoro::Task<> updateNotificationStatus() override;

private:
    void applicationDidBecomeActive();

    UserNotificationCenterProtocol &m_notificationCenter;
    UserDefaultsStorageProtocol &m_userDefaultsStorage;
    bool m_notificationStatus;
};
