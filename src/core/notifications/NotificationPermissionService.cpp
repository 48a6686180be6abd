/*
 * Keeps the notification-permission flag in step with the system. It starts from the stored flag,
 * then refreshes once right after construction, each time the app becomes active, and after a
 * permission request. Each refresh asks the notification center, writes the result to storage and
 * the member, and emits notificationStatusSent.
 */
#include "core/notifications/NotificationPermissionService.h"

#include <QPointer>
#include <QTimer>

#include "core/settings/UserDefaultsStorageProtocol.h"
#include "platform/appevents/ApplicationEvents.h"
#include "platform/notifications/UserNotificationCenter.h"

NotificationPermissionService::NotificationPermissionService(UserNotificationCenterProtocol &notificationCenter,
                                                             UserDefaultsStorageProtocol &userDefaultsStorage,
                                                             ApplicationEvents &applicationEvents, QObject *parent)
    : NotificationPermissionServiceProtocol(parent)
    , m_notificationCenter(notificationCenter)
    , m_userDefaultsStorage(userDefaultsStorage)
    , m_notificationStatus(userDefaultsStorage.isNotificationsEnabled())
{
    connect(&applicationEvents, &ApplicationEvents::didBecomeActive, this,
            &NotificationPermissionService::applicationDidBecomeActive);
    // Queued, so whoever connects right after creation sees the stored flag first.
    QTimer::singleShot(0, this, [this] { updateNotificationStatus(); });
}

NotificationAuthorizationStatus NotificationPermissionService::authorizationStatus(int rawStatus)
{
    switch (rawStatus) {
    // In the raw system codes, 1 is denied, 2 to 4 count as authorized, and anything else, 0
    // included, is notDetermined.
    case 1:
        return NotificationAuthorizationStatus::denied;
    case 2: // authorized
    case 3: // provisional
    case 4: // ephemeral
        return NotificationAuthorizationStatus::authorized;
    default:
        return NotificationAuthorizationStatus::notDetermined;
    }
}

QCoro::Task<NotificationAuthorizationStatus> NotificationPermissionService::checkNotificationsStatus()
{
    co_return authorizationStatus(co_await m_notificationCenter.authorizationStatus());
}

QCoro::Task<> NotificationPermissionService::updateNotificationStatus()
{
    QPointer self(this);
    const NotificationAuthorizationStatus status = co_await checkNotificationsStatus();
    // The service may be destroyed while the query is pending. QPointer turns null then, and
    // touching members would be invalid.
    if (!self)
        co_return;
    const bool isEnabled = status == NotificationAuthorizationStatus::authorized;
    m_userDefaultsStorage.setIsNotificationsEnabled(isEnabled);
    m_notificationStatus = isEnabled;
    // This signal is emitted on every refresh, even when the value did not change.
    emit notificationStatusSent(isEnabled);
}

QCoro::Task<bool> NotificationPermissionService::requestNotificationsPermission()
{
    QPointer self(this);
    const bool granted = co_await m_notificationCenter.requestAuthorization(UserNotificationCenterProtocol::alertBadgeSound);
    if (self)
        co_await updateNotificationStatus();
    // This returns the request's own answer, not the refreshed status.
    co_return granted;
}

QCoro::Task<bool> NotificationPermissionService::handleNotificationsToggle(bool isEnabled)
{
    if (isEnabled)
        co_return co_await requestNotificationsPermission();
    // Turning notifications off revokes nothing here; it only refreshes the flag from the system
    // and reports success.
    co_await updateNotificationStatus();
    co_return true;
}

void NotificationPermissionService::applicationDidBecomeActive()
{
    updateNotificationStatus();
}
