#pragma once

#include <QObject>
#include <QString>
#include <QUrl>
#include <optional>

#include <qcorotask.h>

#include "core/tokens/TokenRefresherProtocol.h"

class IPMonitoringServiceProtocol;

// The signed-in state of the application: web sign-in and its callback, the stored tokens,
// their refresh, and logout. Read isAuthorized and userName when connecting, then follow the
// signals. Main thread only.
class AuthServiceProtocol : public QObject, public TokenRefresherProtocol
{
    Q_OBJECT
public:
    using QObject::QObject;
    ~AuthServiceProtocol() override = default;

    bool isAuthorized() const override = 0;
    // The e-mail of the access token last taken up; none after a sign-out.
    virtual std::optional<QString> userName() const = 0;
    // The two-factor set-up page with the redirect; throws the repository's errors or InvalidURLError.
    virtual QCoro::Task<QUrl> fetchTwoFactorUrl() = 0;
    // Settings reset, VPN off, signed out, server logout and token clean-up; completes normally.
    // A call made while one runs waits for that one.
    virtual QCoro::Task<> logout() = 0;
    // False when `url` is no sign-in callback (nothing changes); true when its exchange token
    // gave tokens; throws the exchange's error.
    virtual QCoro::Task<bool> handleAuthCallback(QUrl url) = 0;
    // At start: signed in when the stored flag is set and tokens are stored, else signed out.
    virtual QCoro::Task<> checkAuthenticationStatus() = 0;
    // Brings the keychain tokens and the backup file into agreement, the keychain first; never fails.
    virtual QCoro::Task<> syncTokens() = 0;
    // Publishes the user name found in the access token.
    virtual void processToken(const QString &accessToken) = 0;
    virtual void setIPMonitoringService(IPMonitoringServiceProtocol *ipMonitoringService) = 0;
    // Open the sign-in, sign-up, Apple and Google pages in the browser; return at once.
    virtual void authorize() = 0;
    virtual void register_() = 0; // "register" is reserved in C++
    virtual void authorizeWithApple() = 0;
    virtual void authorizeWithGoogle() = 0;
    // Open the private pages; throw the repository's errors.
    virtual QCoro::Task<> presentTwoFactorAuth() = 0;
    virtual QCoro::Task<> presentReferralProgram() = 0;
    // Renews and stores the tokens and signs in; never fails, a failure changes nothing.
    QCoro::Task<> refreshToken() override = 0;

signals:
    void isAuthorizedChanged(bool isAuthorized);
    void userNameChanged(std::optional<QString> userName);
};
