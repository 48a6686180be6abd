/*
 * Ties sign-in state to notification authorisation and remote registration. Construction binds to
 * the auth service and handles the current state at once. Each time the state becomes signed-in, a
 * detached task waits permissionDelay, makes the service the centre's delegate and asks for alert,
 * badge and sound authorisation. A grant leads to the registrar's registration. The token that
 * comes back through handleDeviceToken is stored as hex text and posted to the API in the
 * background. As delegate, willPresent decides how a notification shown in the foreground is
 * presented.
 */
#include "core/notifications/PushNotificationService.h"

#include <QLoggingCategory>
#include <QPointer>

#include "core/api/clients/pause/PauseAPIService.h"
#include "foundation/async/StartDetached.h"
#include "foundation/clock/Clock.h"
#include "core/diagnostics/VPNDebugLogger.h"
#include "core/model/SystemTypes.h"
#include "core/notifications/AuthStateProtocol.h"
#include "core/settings/UserDefaultsStorageProtocol.h"
#include "platform/notifications/RemoteNotificationRegistrar.h"

Q_LOGGING_CATEGORY(lcPushNotifications, "varnhold.notifications")

PushNotificationService::PushNotificationService(Dependencies dependencies, QObject *parent)
    : PushNotificationServiceProtocol(parent), m_deps(dependencies)
{
    bind();
}

// The delegate is cleared only once this service has set itself through
// requestNotificationPermission.
PushNotificationService::~PushNotificationService()
{
    if (m_isDelegate)
        m_deps.notificationCenter.setDelegate(nullptr);
}

QString PushNotificationService::deviceTokenText(const QByteArray &deviceToken)
{
    // toHex gives lowercase digits, e.g. bytes 0x0A 0xFF become "0aff".
    return QString::fromLatin1(deviceToken.toHex());
}

void PushNotificationService::configure()
{
    requestNotificationPermission();
}

void PushNotificationService::bind()
{
    connect(&m_deps.authService, &AuthStateProtocol::isAuthorizedChanged, this,
            &PushNotificationService::authorizationChanged);
    // Handles the state current at construction, so a user already signed in gets the delayed
    // request without waiting for a change.
    authorizationChanged(m_deps.authService.isAuthorized());
}

void PushNotificationService::authorizationChanged(bool isAuthorized)
{
    // m_lastAuthorized starts empty, so the first call always passes; true followed by true
    // requests once, and a sign-out only records false so the next sign-in requests again.
    if (m_lastAuthorized == isAuthorized)
        return;
    m_lastAuthorized = isAuthorized;
    if (isAuthorized)
        startDetached(requestAfterDelay(), this, "notification permission after sign-in");
}

QCoro::Task<> PushNotificationService::requestAfterDelay()
{
    // The sleep can outlive the service; if it is destroyed during the 2000 ms wait, the QPointer
    // is null and no request is made.
    QPointer self(this);
    co_await m_deps.clock.sleep(permissionDelay, this);
    if (self)
        requestNotificationPermission();
}

void PushNotificationService::requestNotificationPermission()
{
    // Set before the request so the centre can call willPresent from then on; m_isDelegate tells
    // the destructor to clear it.
    m_deps.notificationCenter.setDelegate(this);
    m_isDelegate = true;
    startDetached(requestAuthorization(), this, "notification permission request");
}

QCoro::Task<> PushNotificationService::requestAuthorization()
{
    QPointer self(this);
    // Stays "Unknown error" when the centre answers false without throwing; an exception's text
    // replaces it.
    QString failure = QStringLiteral("Unknown error");
    bool granted = false;
    try {
        granted = co_await m_deps.notificationCenter.requestAuthorization(UserNotificationCenterProtocol::alertBadgeSound);
    } catch (const std::exception &error) {
        failure = QString::fromUtf8(error.what());
    }
    // A throw and a plain refusal are both logged as a denial, and neither leads to registration.
    if (!granted) {
        qCInfo(lcPushNotifications).noquote() << QStringLiteral("❌ Notification permission denied: ") + failure;
        co_return;
    }
    qCInfo(lcPushNotifications).noquote() << QStringLiteral("✅ Notification permission granted");
    // Registration reads members, so it runs only if the service survived the await.
    if (self)
        registerForRemoteNotifications();
}

void PushNotificationService::registerForRemoteNotifications()
{
    m_deps.registrar.registerForRemoteNotifications();
}

void PushNotificationService::handleDeviceToken(const QByteArray &deviceToken)
{
    // Stored before the upload, so the settings keep the token even when the post fails.
    const QString token = deviceTokenText(deviceToken);
    m_deps.userDefaultsManager.setDeviceToken(token);
    uploadDeviceToken(token);
}

// The logger is process-wide, so the outcome is recorded even when the service is gone.
QCoro::Task<> PushNotificationService::uploadDeviceToken(QString token)
{
    // Taken before the await, so the log calls after it read no member of the service.
    VPNDebugLogger &logger = m_deps.logger;
    try {
        co_await m_deps.pushNotificationAPIService.postDeviceToken(token);
        logger.logDeviceToken(QStringLiteral("❗️Device token updated: "), token);
    } catch (const std::exception &) {
        // A failed upload is logged with an empty token and is not retried.
        logger.logDeviceToken(QStringLiteral("❗️Device token not updated: "), QString());
    }
}

void PushNotificationService::handleDeviceTokenError(const QString &)
{
    // The error text passed in is not logged; only the fixed message is.
    m_deps.logger.logDeviceToken(QStringLiteral("❗️Device token handle error: "), QString());
}

UserNotificationCenterDelegate::PresentationOptions PushNotificationService::willPresent(const QVariantMap &userInfo)
{
    // Only a string under the type key that parses as vpnResume is presented; a missing key, a
    // non-string value or another type gets empty options.
    const QVariant type = userInfo.value(QLatin1String(PushNotificationType::pushNotificationTypeKey));
    if (type.typeId() != QMetaType::QString
        || PushNotificationType::fromRawValue(type.toString()) != PushNotificationType::vpnResume)
        return {};
    m_deps.logger.logSilentPush(QStringLiteral("Method: willPresent(), Type: ") + type.toString());
    // The vpnResume notification is logged and shown with badge, sound, list entry and banner.
    return badge | sound | list | banner;
}

// Responses to delivered notifications are ignored.
void PushNotificationService::didReceive(const QVariantMap &) {}
