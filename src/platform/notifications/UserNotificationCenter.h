#pragma once

#include <QDBusConnection>
#include <QFlags>
#include <QString>
#include <QVariantMap>
#include <stdexcept>

#include <qcorotask.h>

class NotificationCenterError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Decides how a notification that arrives while the application is frontmost is shown.
class UserNotificationCenterDelegate
{
public:
    enum PresentationOption { badge = 1, sound = 2, list = 8, banner = 16 };
    Q_DECLARE_FLAGS(PresentationOptions, PresentationOption)

    virtual ~UserNotificationCenterDelegate() = default;
    // `userInfo` is the notification's payload; no options: not shown.
    virtual PresentationOptions willPresent(const QVariantMap &userInfo) = 0;
    // The user acted on a delivered notification.
    virtual void didReceive(const QVariantMap &userInfo) = 0;
};
Q_DECLARE_OPERATORS_FOR_FLAGS(UserNotificationCenterDelegate::PresentationOptions)

// The desktop's notification service as the permission and push services see it.
class UserNotificationCenterProtocol
{
public:
    // Authorisation options: badge 1, sound 2, alert 4.
    static constexpr int alertBadgeSound = 7;

    // Raw authorisation status: 0 not determined, 1 denied, 2 authorized, 3 provisional,
    // 4 ephemeral; other values are possible from a platform and count as not determined.
    virtual ~UserNotificationCenterProtocol() = default;
    virtual QCoro::Task<int> authorizationStatus() = 0;
    // Whether the request was granted; throws NotificationCenterError when it cannot be asked.
    virtual QCoro::Task<bool> requestAuthorization(int options) = 0;
    // The delegate is not owned; null: no delegate.
    virtual void setDelegate(UserNotificationCenterDelegate *delegate) = 0;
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
    // Kept for a delivery path; the desktop service hands no foreground notification back.
    void setDelegate(UserNotificationCenterDelegate *delegate) override { m_delegate = delegate; }
    UserNotificationCenterDelegate *delegate() const { return m_delegate; }

private:
    QCoro::Task<bool> serviceAnswers();
    QDBusConnection m_bus;
    UserNotificationCenterDelegate *m_delegate = nullptr;
};
