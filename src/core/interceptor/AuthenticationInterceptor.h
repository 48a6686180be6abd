#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <chrono>
#include <functional>
#include <optional>

#include "foundation/clock/Clock.h"
#include "core/interceptor/AuthenticationInterceptorProtocol.h"
#include "core/model/TokenRecords.h"

class DeviceServiceProtocol;
class GatewayServiceProtocol;
class KeyChainStorageProtocol;
class TokenFileStorageProtocol;
class TokenRepositoryProtocol;

// Stamps every request with the device headers and the bearer token, refuses protected
// requests while a logout is under way, and decides every retry: transport failures after a
// delay, a 401 through one refresh shared by every waiting request, gateway failover for an
// unanswered connect or state request, and the hand-off to logout when the refresh is refused.
// Main thread only; its flags are plain state of that thread.
class AuthenticationInterceptor final : public QObject, public AuthenticationInterceptorProtocol
{
    Q_OBJECT
public:
    using LogoutHandoff = std::function<QCoro::Task<>()>;
    using RefreshSucceeded = std::function<void(const QString &accessToken)>;
    using OriginalIPAddress = std::function<std::optional<QString>()>;

    AuthenticationInterceptor(KeyChainStorageProtocol &keyChainStorage, DeviceServiceProtocol &deviceService,
                              OriginalIPAddress originalIPAddress, int maxRetryAttempts = 3,
                              std::chrono::milliseconds retryDelay = std::chrono::milliseconds(500),
                              Clock &clock = Clock::system());

    // Late references, set by the container's wiring pass before any request is sent. Sessions
    // keep the interceptor past its container: the waits of a request under way then end with
    // ContainerGone, on the container's clock, so none of these is touched once it has gone.
    void setTokenRepository(TokenRepositoryProtocol *tokenRepository) { m_tokenRepository = tokenRepository; }
    void setTokenFileStorage(TokenFileStorageProtocol *tokenFileStorage) { m_tokenFileStorage = tokenFileStorage; }
    void setGatewayService(GatewayServiceProtocol *gatewayService) { m_gatewayService = gatewayService; }
    // Logout through the auth service; it may be started twice for one refused refresh.
    void setOnRefreshTokenFailed(LogoutHandoff handoff) { m_onRefreshTokenFailed = std::move(handoff); }
    // Given the access token the refresh was made with.
    void setOnRefreshTokenSucceed(RefreshSucceeded callback) { m_onRefreshTokenSucceed = std::move(callback); }

    QCoro::Task<QNetworkRequest> adapt(QNetworkRequest request, quint64 sessionIdentity) override;
    QCoro::Task<RetryDecision> retry(RetryContext context) override;
    void resetLogoutFlag() override;

signals:
    void refreshEnded();

private:
    enum class HandoffErrors { dropped, printed };

    bool isBlocked() const { return m_isLoggingOut || m_refreshFailed || m_logoutInProgress; }
    // The stored tokens with the backup file reconciled: the keychain's copy wins, the file
    // restores a missing one.
    QCoro::Task<std::optional<TokenDataModel>> reconciledTokens(std::optional<TokenDataModel> fromKeychain);
    QCoro::Task<> deleteStoredTokens();
    void startLogoutHandoff(HandoffErrors errors);
    QCoro::Task<> refuseRefreshRequest();
    // True when the request went out with an access token other than the stored one: the
    // refresh it needed has already happened.
    QCoro::Task<bool> carriedStaleToken(const QNetworkRequest &request);
    QCoro::Task<RetryDecision> handleTokenRefresh(const RetryContext &context);
    QCoro::Task<bool> performTokenRefresh();
    QCoro::Task<RetryDecision> waitForRefresh(const RetryContext &context, const QString &path);
    QCoro::Task<RetryDecision> handleGatewaySwitch(const RetryContext &context);
    QCoro::Task<RetryDecision> grantAfterDelay(const RetryContext &context);
    static RetryDecision grant(const RetryContext &context, std::optional<QUrl> url = std::nullopt);

    KeyChainStorageProtocol &m_keyChainStorage;
    DeviceServiceProtocol &m_deviceService;
    OriginalIPAddress m_originalIPAddress;
    const int m_maxRetryAttempts;
    const std::chrono::milliseconds m_retryDelay;
    Clock &m_clock;
    TokenRepositoryProtocol *m_tokenRepository = nullptr;
    TokenFileStorageProtocol *m_tokenFileStorage = nullptr;
    GatewayServiceProtocol *m_gatewayService = nullptr;
    LogoutHandoff m_onRefreshTokenFailed;
    RefreshSucceeded m_onRefreshTokenSucceed;

    bool m_isLoggingOut = false;
    bool m_isRefreshing = false;
    bool m_refreshFailed = false;
    bool m_logoutInProgress = false;
};
