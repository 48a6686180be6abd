#pragma once

#include <QString>
#include <optional>

#include "core/auth/AuthServiceProtocol.h"
#include "core/auth/RunningOperations.h"
#include "core/model/SignInRecords.h"
#include "core/model/TokenRecords.h"

class AuthRepositoryProtocol;
class AuthenticationInterceptorProtocol;
class JWTServiceProtocol;
class KeyChainStorageProtocol;
class TokenFileStorageProtocol;
class TokenRefreshSchedulerProtocol;
class TokenRepositoryProtocol;
class UrlOpenerProtocol;
class UserDefaultsStorageProtocol;
class VPNConnectionServiceProtocol;
class VPNDebugLogger;
class WebSocketServiceProtocol;

// Both signed-in flags, the stored one and the published one, change together; every change to
// signed out disconnects the user socket, and so does a signed-out start.
class AuthService final : public AuthServiceProtocol
{
    Q_OBJECT
public:
    AuthService(AuthRepositoryProtocol &authRepository, TokenRepositoryProtocol &tokenRepository,
                UserDefaultsStorageProtocol &userDefaultsStorage, WebSocketServiceProtocol &webSocketService,
                JWTServiceProtocol &jwtService, KeyChainStorageProtocol &keyChainStorage,
                TokenFileStorageProtocol &tokenFileStorage, VPNConnectionServiceProtocol &vpnConnectionService,
                UrlOpenerProtocol &urlOpener, VPNDebugLogger &logger);

    // Late references, set by the container's wiring pass; the steps that use them are skipped until then.
    void setTokenRefreshScheduler(TokenRefreshSchedulerProtocol *scheduler) { m_tokenRefreshScheduler = scheduler; }
    void setAuthInterceptor(AuthenticationInterceptorProtocol *interceptor) { m_authInterceptor = interceptor; }
    void setIPMonitoringService(IPMonitoringServiceProtocol *service) override { m_ipMonitoringService = service; }

    bool isAuthorized() const override { return m_isAuthorized; }
    std::optional<QString> userName() const override { return m_userName; }
    QCoro::Task<QUrl> fetchTwoFactorUrl() override;
    QCoro::Task<> logout() override;
    QCoro::Task<bool> handleAuthCallback(QUrl url) override;
    QCoro::Task<> checkAuthenticationStatus() override;
    QCoro::Task<> syncTokens() override;
    void processToken(const QString &accessToken) override;
    void authorize() override;
    void register_() override;
    void authorizeWithApple() override;
    void authorizeWithGoogle() override;
    QCoro::Task<> presentTwoFactorAuth() override;
    QCoro::Task<> presentReferralProgram() override;
    // A refresh that joins one already running takes up its outcome. A reply that comes after
    // a logout began is not taken up: that logout removes its tokens.
    QCoro::Task<> refreshToken() override;

private:
    struct SignInPage
    {
        QString AuthLinksModel::*link;
        QString fetchFailedLine;
        QString noUrlLine;
    };

    void updateAuthenticationStatus(bool isAuthorized);
    // Both flags, without touching the user name.
    void setAuthorized(bool isAuthorized);
    void setUserName(std::optional<QString> userName);
    QCoro::Task<> openSignInPage(SignInPage page);
    void openPage(const QString &link, const QString &noUrlLine);
    QCoro::Task<std::optional<TokenDataModel>> keychainTokens();
    QCoro::Task<> scheduleRefresh();
    QCoro::Task<> logoutFromSocket();

    AuthRepositoryProtocol &m_authRepository;
    TokenRepositoryProtocol &m_tokenRepository;
    UserDefaultsStorageProtocol &m_userDefaultsStorage;
    WebSocketServiceProtocol &m_webSocketService;
    JWTServiceProtocol &m_jwtService;
    KeyChainStorageProtocol &m_keyChainStorage;
    TokenFileStorageProtocol &m_tokenFileStorage;
    VPNConnectionServiceProtocol &m_vpnConnectionService;
    UrlOpenerProtocol &m_urlOpener;
    VPNDebugLogger &m_logger;
    TokenRefreshSchedulerProtocol *m_tokenRefreshScheduler = nullptr;
    IPMonitoringServiceProtocol *m_ipMonitoringService = nullptr;
    AuthenticationInterceptorProtocol *m_authInterceptor = nullptr;

    bool m_isAuthorized;
    std::optional<QString> m_userName;
    RunningOperations m_logouts;
    quint64 m_logoutsBegun = 0;
};
