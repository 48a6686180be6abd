#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <chrono>
#include <optional>

#include <qcorotask.h>

#include "platform/notifications/UserNotificationCenter.h"

class AuthStateProtocol;
class Clock;
class PushNotificationAPIServiceProtocol;
class RemoteNotificationRegistrarProtocol;
class UserDefaultsStorageProtocol;
class VPNDebugLogger;

class PushNotificationServiceProtocol : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    // Becomes the centre's delegate and asks for authorisation at once.
    virtual void configure() = 0;
    // The registration's token bytes: stored, then uploaded in the background.
    virtual void handleDeviceToken(const QByteArray &deviceToken) = 0;
    virtual void handleDeviceTokenError(const QString &error) = 0;
};

// Registers for remote notifications after every sign-in, uploads the token the
// registration returns and decides how a foreground notification is shown.
class PushNotificationService final : public PushNotificationServiceProtocol, public UserNotificationCenterDelegate
{
    Q_OBJECT
public:
    struct Dependencies
    {
        AuthStateProtocol &authService;
        UserDefaultsStorageProtocol &userDefaultsManager;
        PushNotificationAPIServiceProtocol &pushNotificationAPIService;
        UserNotificationCenterProtocol &notificationCenter;
        RemoteNotificationRegistrarProtocol &registrar;
        VPNDebugLogger &logger;
        Clock &clock;
    };

    // The wait between a sign-in and the authorisation request.
    static constexpr std::chrono::milliseconds permissionDelay{2000};

    // Binds to the signed-in state at once.
    explicit PushNotificationService(Dependencies dependencies, QObject *parent = nullptr);
    // Stops being the centre's delegate: the centre outlives this service.
    ~PushNotificationService() override;

    // Two lowercase hexadecimal digits per byte, in byte order, no separators.
    static QString deviceTokenText(const QByteArray &deviceToken);

    void configure() override;
    void handleDeviceToken(const QByteArray &deviceToken) override;
    void handleDeviceTokenError(const QString &error) override;

    PresentationOptions willPresent(const QVariantMap &userInfo) override;
    void didReceive(const QVariantMap &userInfo) override;

private:
    void bind();
    void authorizationChanged(bool isAuthorized);
    QCoro::Task<> requestAfterDelay();
    void requestNotificationPermission();
    QCoro::Task<> requestAuthorization();
    void registerForRemoteNotifications();
    QCoro::Task<> uploadDeviceToken(QString token);

    Dependencies m_deps;
    bool m_isDelegate = false;
    std::optional<bool> m_lastAuthorized; // repeated values are dropped
};
