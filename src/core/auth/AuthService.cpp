/*
 * Keeps the application's signed-in state. It opens the web sign-in and account pages, takes up
 * tokens from a sign-in callback or a refresh, reconciles the keychain with the backup file, and
 * logs out. The published flag and the user name change only through setAuthorized and
 * setUserName, which emit the signals. Coroutines check a QPointer to the service after each
 * await, because the service may be destroyed meanwhile. A logout is tracked by m_logouts and
 * m_logoutsBegun, so that a refresh overlapping it does not sign the user back in.
 */
#include "core/auth/AuthService.h"

#include <QPointer>

#include "core/auth/AuthCallback.h"
#include "core/auth/AuthLog.h"
#include "core/auth/AuthRepository.h"
#include "core/auth/RedirectLink.h"
#include "core/auth/TokenRepository.h"
#include "core/diagnostics/VPNDebugLogger.h"
#include "core/interceptor/AuthenticationInterceptorProtocol.h"
#include "core/settings/UserDefaultsStorageProtocol.h"
#include "core/socket/WebSocketServiceProtocol.h"
#include "core/tokens/JWTServiceProtocol.h"
#include "core/tokens/KeyChainStorageProtocol.h"
#include "core/tokens/TokenFileStorageProtocol.h"
#include "core/tokens/TokenRefreshSchedulerProtocol.h"
#include "core/vpn/VPNConnectionServiceProtocol.h"
#include "platform/urlopener/UrlOpenerProtocol.h"

namespace {

void say(const QString &line)
{
    // Writes the line without Qt's quoting.
    qCInfo(lcAuth).noquote() << line;
}

QString describe(const std::exception &error)
{
    return QString::fromUtf8(error.what());
}

} // namespace

AuthService::AuthService(AuthRepositoryProtocol &authRepository, TokenRepositoryProtocol &tokenRepository,
                         UserDefaultsStorageProtocol &userDefaultsStorage, WebSocketServiceProtocol &webSocketService,
                         JWTServiceProtocol &jwtService, KeyChainStorageProtocol &keyChainStorage,
                         TokenFileStorageProtocol &tokenFileStorage, VPNConnectionServiceProtocol &vpnConnectionService,
                         UrlOpenerProtocol &urlOpener, VPNDebugLogger &logger)
    : m_authRepository(authRepository)
    , m_tokenRepository(tokenRepository)
    , m_userDefaultsStorage(userDefaultsStorage)
    , m_webSocketService(webSocketService)
    , m_jwtService(jwtService)
    , m_keyChainStorage(keyChainStorage)
    , m_tokenFileStorage(tokenFileStorage)
    , m_vpnConnectionService(vpnConnectionService)
    , m_urlOpener(urlOpener)
    , m_logger(logger)
    , m_isAuthorized(userDefaultsStorage.isAuthorized())
{
    // The task returned by logoutFromSocket is not awaited; that logout continues through its own
    // awaits.
    QObject::connect(&m_webSocketService, &WebSocketServiceProtocol::logoutReceived, this,
                     [this] { logoutFromSocket(); });
    // setAuthorized disconnects only on a change, and at start both flags already agree, so a
    // signed-out start disconnects the socket here.
    if (!m_isAuthorized)
        m_webSocketService.disconnect();
}

void AuthService::updateAuthenticationStatus(bool isAuthorized)
{
    setAuthorized(isAuthorized);
    if (!isAuthorized)
        setUserName(std::nullopt);
}

void AuthService::setAuthorized(bool isAuthorized)
{
    // The stored flag is written on every call, even when it already matches.
    m_userDefaultsStorage.setIsAuthorized(isAuthorized);
    // No disconnect and no signal when the published flag already has this value.
    if (isAuthorized == m_isAuthorized)
        return;
    m_isAuthorized = isAuthorized;
    if (!isAuthorized)
        m_webSocketService.disconnect();
    emit isAuthorizedChanged(isAuthorized);
}

void AuthService::setUserName(std::optional<QString> userName)
{
    // Equal optionals, two empty ones included, emit nothing.
    if (userName == m_userName)
        return;
    m_userName = std::move(userName);
    emit userNameChanged(m_userName);
}

void AuthService::processToken(const QString &accessToken)
{
    // A token without a name leaves the current name in place rather than clearing it.
    if (std::optional<QString> name = m_jwtService.getUsername(accessToken))
        setUserName(std::move(name));
}

QCoro::Task<std::optional<TokenDataModel>> AuthService::keychainTokens()
{
    try {
        co_return co_await m_keyChainStorage.getTokenDataModel();
    } catch (const std::exception &) {
        // Only std::exception is turned into "no tokens"; anything else propagates.
        co_return std::nullopt; // an unreadable keychain counts as no tokens
    }
}

QCoro::Task<> AuthService::scheduleRefresh()
{
    // Skipped until the scheduler is wired in.
    if (m_tokenRefreshScheduler)
        co_await m_tokenRefreshScheduler->checkAndScheduleRefresh();
}

// Web sign-in

void AuthService::authorize()
{
    // Each entry names which link of the model to open, plus the log lines for a failed fetch and
    // for an unusable link. The task is not awaited, so the call returns at the first suspension.
    openSignInPage({&AuthLinksModel::auth, QStringLiteral("❌ Failed to fetch auth links: "),
                    QStringLiteral("❌ Failed to create auth URL")});
}

void AuthService::register_()
{
    openSignInPage({&AuthLinksModel::register_, QStringLiteral("❌ Failed to fetch auth links: "),
                    QStringLiteral("❌ Failed to create register URL")});
}

void AuthService::authorizeWithApple()
{
    openSignInPage({&AuthLinksModel::apple, QStringLiteral("❌ Failed to fetch Apple auth link: "),
                    QStringLiteral("❌ Failed to create Apple auth URL")});
}

void AuthService::authorizeWithGoogle()
{
    openSignInPage({&AuthLinksModel::google, QStringLiteral("❌ Failed to fetch Google auth link: "),
                    QStringLiteral("❌ Failed to create Google auth URL")});
}

QCoro::Task<> AuthService::openSignInPage(SignInPage page)
{
    // Guards the members against the service being destroyed while the fetch is awaited.
    QPointer self(this);
    std::optional<AuthLinksModel> links;
    try {
        links = co_await m_authRepository.fetchAuthLinks();
    } catch (const std::exception &error) { // started from a click: nothing escapes
        if (self)
            say(page.fetchFailedLine + describe(error));
        co_return;
    }
    if (self)
        openPage((*links).*page.link, page.noUrlLine);
}

void AuthService::openPage(const QString &link, const QString &noUrlLine)
{
    // Adds the redirect item to the link, or gives none when the link is empty or no valid URL.
    const std::optional<QUrl> url = RedirectLink::fillWithComponents(link);
    if (!url) {
        say(noUrlLine);
        return;
    }
    if (!m_urlOpener.openUrl(*url))
        qCWarning(lcAuth) << "the desktop could not open" << url->toDisplayString();
}

QCoro::Task<> AuthService::presentTwoFactorAuth()
{
    QPointer self(this);
    // Unlike the sign-in pages, errors are not caught here; they reach whoever awaits this task.
    const TwoFactorAuthLinkModel page = co_await m_authRepository.fetchTwoFactorAuthLinks();
    if (self)
        openPage(page.link, QStringLiteral("❌ Failed to create 2FA URL"));
}

QCoro::Task<> AuthService::presentReferralProgram()
{
    QPointer self(this);
    const PrivateLinkModel page = co_await m_authRepository.fetchReferralPageLink();
    if (self)
        openPage(page.link, QStringLiteral("❌ Failed to create referral program URL"));
}

QCoro::Task<QUrl> AuthService::fetchTwoFactorUrl()
{
    const TwoFactorAuthLinkModel page = co_await m_authRepository.fetchTwoFactorAuthLinks();
    // Throws InvalidURLError for an empty or invalid link.
    co_return RedirectLink::buildUrlWithRedirect(page.link);
}

// Callback and stored tokens

QCoro::Task<bool> AuthService::handleAuthCallback(QUrl url)
{
    // A URL that is no callback changes nothing and is only recorded in the debug log.
    const std::optional<QString> exchangeToken = AuthCallback::exchangeToken(url);
    if (!exchangeToken) {
        m_logger.addEvent(DebugEvent::EventType::authError, QStringLiteral("Error parsing auth callback url"));
        co_return false;
    }
    QPointer self(this);
    std::optional<TokenDataModel> tokens;
    // The error is kept and dealt with after the catch block, since co_await is not allowed inside
    // a handler.
    std::exception_ptr failure;
    try {
        tokens = co_await m_tokenRepository.fetchToken(*exchangeToken);
    } catch (const std::exception &) {
        failure = std::current_exception();
    }
    if (!self)
        co_return false;
    if (failure) {
        // Any web page can open a callback with a made-up token: that must not sign a user out.
        bool keepsSignIn = false;
        // A signed-in user whose keychain still holds tokens stays signed in. A signed-out user,
        // or one with nothing stored, is set signed out.
        if (m_isAuthorized) // no co_await inside && : g++ 12 mishandles those
            keepsSignIn = (co_await keychainTokens()).has_value();
        if (!self)
            co_return false;
        if (!keepsSignIn)
            setAuthorized(false);
        // Every failed exchange drops the cached links, so the next sign-in fetches them afresh.
        m_authRepository.clearCachedAuthLinksModel();
        std::rethrow_exception(failure);
    }
    // The name is published before the flag, so listeners of isAuthorizedChanged can already read
    // it.
    processToken(tokens->accessToken);
    if (m_authInterceptor)
        m_authInterceptor->resetLogoutFlag(); // else protected requests stay refused after an earlier logout
    setAuthorized(true);
    co_await scheduleRefresh();
    co_return true;
}

QCoro::Task<> AuthService::syncTokens()
{
    QPointer self(this);
    // The keychain wins. When it holds tokens, the file is rewritten to match it. Only when it
    // holds none is the file copied into the keychain, for example after the keychain was wiped.
    const std::optional<TokenDataModel> fromKeychain = co_await keychainTokens();
    if (!self)
        co_return;
    std::optional<TokenDataModel> fromFile;
    try {
        fromFile = m_tokenFileStorage.getTokens();
    } catch (const std::exception &) {
        // an unreadable file is rewritten from the keychain
    }
    if (fromKeychain) {
        // Only the access and refresh tokens are compared, so a file that differs in the recovery
        // token or e-mail alone is left as it is.
        const bool fileDiffers = !fromFile || fromFile->accessToken != fromKeychain->accessToken
                                 || fromFile->refreshToken != fromKeychain->refreshToken;
        if (fileDiffers) {
            try {
                m_tokenFileStorage.saveTokens(*fromKeychain);
            } catch (const std::exception &) {
            }
        }
    } else if (fromFile) {
        try {
            co_await m_keyChainStorage.saveTokenDataModel(*fromFile);
        } catch (const std::exception &) {
        }
    }
}

QCoro::Task<> AuthService::checkAuthenticationStatus()
{
    QPointer self(this);
    co_await syncTokens();
    if (!self)
        co_return;
    // After the sync, the stored flag decides, not the published one.
    if (!m_userDefaultsStorage.isAuthorized()) {
        updateAuthenticationStatus(false);
        co_return;
    }
    // Read again, since the sync may have just restored the keychain from the file.
    const std::optional<TokenDataModel> tokens = co_await keychainTokens();
    if (!self)
        co_return;
    if (!tokens) {
        updateAuthenticationStatus(false);
        co_return;
    }
    processToken(tokens->accessToken);
    setAuthorized(true);
    co_await scheduleRefresh();
}

QCoro::Task<> AuthService::refreshToken()
{
    // Checked only once; a logout that starts during the awaits below is noticed through the
    // counter instead.
    if (m_logouts.isRunning())
        co_return; // the tokens are about to be deleted
    // If the counter moves, a logout began while this refresh was waiting. For example, 2 becomes
    // 3, and the refresh then skips the request or drops its tokens.
    const quint64 logoutsBefore = m_logoutsBegun;
    QPointer self(this);
    std::optional<TokenDataModel> tokens;
    const std::optional<TokenDataModel> stored = co_await keychainTokens();
    if (!self)
        co_return;
    if (m_logoutsBegun == logoutsBefore) {
        // locals, not ?: temporaries inside the co_await: g++ 12 mishandles those
        QString accessToken = stored ? stored->accessToken : QString();
        QString refreshToken = stored ? stored->refreshToken : QString();
        // A refresh hold from a running logout makes the repository throw here, which leaves
        // tokens empty.
        try {
            // shared with every other refresh: one refresh token is never sent twice
            tokens = co_await m_tokenRepository.refreshToken(std::move(accessToken), std::move(refreshToken));
        } catch (const std::exception &) {
            // a refused refresh is the interceptor's to handle
        }
    }
    // a logout that began meanwhile waited for this refresh and deletes its tokens
    if (!self || !tokens || m_logoutsBegun != logoutsBefore)
        co_return;
    processToken(tokens->accessToken);
    setAuthorized(true);
    co_await scheduleRefresh();
}

// Logout

QCoro::Task<> AuthService::logout()
{
    // A second caller waits for the first logout and returns without repeating its steps.
    if (m_logouts.isRunning()) {
        co_await m_logouts.waitUntilNoneRuns();
        co_return;
    }
    // Declared first, so the count drops however the logout ends, including when the service is
    // destroyed midway.
    const RunningOperations::Scope running(m_logouts);
    // Lives for the whole logout; while a hold is counted, TokenRepository::refreshToken throws
    // BlockedRequestError instead of starting a refresh.
    const TokenRepositoryProtocol::RefreshHold refreshesHeld(m_tokenRepository);
    QPointer self(this);
    // Incremented before the first await, so any refresh resuming after this point sees the
    // change.
    ++m_logoutsBegun;
    m_userDefaultsStorage.clearUserData();
    co_await m_vpnConnectionService.disconnect(DisconnectReason::disconnect(true));
    if (!self)
        co_return;
    // Signing out also disconnects the user socket when the flag changes.
    setAuthorized(false);
    m_authRepository.clearCachedAuthLinksModel();
    // a refresh already under way, ours or the interceptor's, stores its tokens first, so the
    // clean-up below removes them too
    co_await m_tokenRepository.waitUntilNoRefreshRuns();
    if (!self)
        co_return;
    // sends the logout request while a token is stored, then always deletes the tokens,
    // the VPN password and the backup file
    co_await m_authRepository.logout();
}

QCoro::Task<> AuthService::logoutFromSocket()
{
    try {
        // Errors are logged here instead of escaping the signal connection.
        co_await logout();
    } catch (const std::exception &error) {
        say(QStringLiteral("Failed to perform full logout from WebSocket notification: ") + describe(error));
    }
}
