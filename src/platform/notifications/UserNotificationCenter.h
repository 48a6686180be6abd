#pragma once

#include <QDBusConnection>
#include <QString>
#include <stdexcept>

#include <qcorotask.h>

class NotificationCenterError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The desktop's notification service as the permission and push services see it.
class UserNotificationCenterProtocol
{
public:
    // Raw authorisation status: 0 not determined, 1 denied, 2 authorized, 3 provisional,
    // 4 ephemeral; other values are possible from a platform and count as not determined.
    virtual ~UserNotificationCenterProtocol() = default;
    virtual QCoro::Task<int> authorizationStatus() = 0;
    // Whether the request was granted; throws NotificationCenterError when it cannot be asked.
    virtual QCoro::Task<bool> requestAuthorization(int options) = 0;
};

// The freedesktop notification service on the session bus: notifications are allowed
// exactly when a service answers there; there is no prompt to show.
class FreedesktopNotificationCenter final : public UserNotificationCenterProtocol
{
public:
    static constexpr int kAuthorized = 2;
    static constexpr int kDenied = 1;

    explicit FreedesktopNotificationCenter(QDBusConnection bus = QDBusConnection::sessionBus());

    QCoro::Task<int> authorizationStatus() override;
    QCoro::Task<bool> requestAuthorization(int options) override;

private:
    QCoro::Task<bool> serviceAnswers();
    QDBusConnection m_bus;
};
