/*
 * Implements the interceptor that every API session runs before sending a request and after one
 * fails. adapt stamps the device headers and adds the original IP to the gateway-list request. For
 * protected paths, it also attaches the refresh or access token read from the keychain and
 * reconciled with the backup file. retry checks the session's invalidation and the retry policy,
 * then grants after a delay, fails over to another gateway, or runs one token refresh that
 * concurrent failures wait on through the refreshEnded signal. Four flags record the logout state:
 * a refused refresh sets them, deletes the stored tokens and queues the logout hand-off.
 */
#include "core/interceptor/AuthenticationInterceptor.h"

#include <QPointer>
#include <QScopeGuard>
#include <qcorosignal.h>

#include "core/api/session/ProfileSessionInvalidationState.h"
#include "foundation/async/ContainerGone.h"
#include "core/auth/TokenRepository.h"
#include "core/device/DeviceServiceProtocol.h"
#include "core/gateway/GatewayServiceProtocol.h"
#include "core/interceptor/BlockedRequestError.h"
#include "core/interceptor/InterceptorLog.h"
#include "core/interceptor/RetryPolicy.h"
#include "core/links/AppConstants.h"
#include "core/model/APIError.h"
#include "core/tokens/KeyChainStorageProtocol.h"
#include "core/tokens/TokenFileStorageProtocol.h"

namespace {

// Requests to this path carry the refresh token and are not retried. A 401 on it ends the session.
const QString refreshPath = QStringLiteral("/v1/refresh");
const QString gatewaysPath = QStringLiteral("/v1/api-gateways");

QString flag(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

QString pathOf(const QNetworkRequest &request)
{
    // A request without a URL logs as "nil" and matches no known path.
    return request.url().isEmpty() ? QStringLiteral("nil") : request.url().path();
}

QByteArray bearer(const QString &token)
{
    return "Bearer " + token.toUtf8();
}

QString withoutTrailingSlash(QString text)
{
    if (text.endsWith(QLatin1Char('/')))
        text.chop(1);
    return text;
}

// What follows `base` in `url` (the rest of the path, the query, the fragment) when `url` was
// built on it. Compared as URLs: a gateway's name may spell its host in capitals or name the
// default port, while a request's URL is normalised.
std::optional<QString> partAfter(const QUrl &url, const QUrl &base)
{
    const int defaultPort = base.scheme() == QLatin1String("http") ? 80 : 443;
    // A base with no host cannot anchor a request URL, so nothing is returned.
    if (base.host().isEmpty() || url.scheme().compare(base.scheme(), Qt::CaseInsensitive) != 0
        || url.host().compare(base.host(), Qt::CaseInsensitive) != 0
        || url.port(defaultPort) != base.port(defaultPort))
        return std::nullopt;
    const QString basePath = withoutTrailingSlash(base.path(QUrl::FullyEncoded));
    const QString path = url.path(QUrl::FullyEncoded);
    // The path must equal the base path or continue it past a slash: base "/api" matches
    // "/api/v1/x" but not "/apix".
    if (path != basePath && !path.startsWith(basePath + QLatin1Char('/')))
        return std::nullopt;
    QString rest = path.mid(basePath.size());
    if (url.hasQuery())
        rest += QLatin1Char('?') + url.query(QUrl::FullyEncoded);
    if (url.hasFragment())
        rest += QLatin1Char('#') + url.fragment(QUrl::FullyEncoded);
    return rest;
}

// Runs the logout callback away from the retry decision and turns any failure into an optional log
// line. ContainerGone ends it silently.
QCoro::Task<> runLogoutHandoff(AuthenticationInterceptor::LogoutHandoff handoff, bool printErrors)
{
    std::optional<QString> failure;
    try {
        co_await handoff();
    } catch (const std::exception &error) {
        failure = QString::fromUtf8(error.what());
    } catch (const ContainerGone &) {
        co_return; // nobody is left to sign out
    } catch (...) {
        failure = QStringLiteral("unknown error");
    }
    // Failures are logged only when the caller asked for it and are dropped otherwise.
    if (failure && printErrors)
        qCInfo(lcInterceptor).noquote() << QStringLiteral("🔄 onRefreshTokenFailed failed with error: ") + *failure;
}

} // namespace

// The late references and callbacks stay null until their setters run, and each use below checks
// them first.
AuthenticationInterceptor::AuthenticationInterceptor(KeyChainStorageProtocol &keyChainStorage,
                                                     DeviceServiceProtocol &deviceService,
                                                     OriginalIPAddress originalIPAddress, int maxRetryAttempts,
                                                     std::chrono::milliseconds retryDelay, Clock &clock)
    : m_keyChainStorage(keyChainStorage)
    , m_deviceService(deviceService)
    , m_originalIPAddress(std::move(originalIPAddress))
    , m_maxRetryAttempts(maxRetryAttempts)
    , m_retryDelay(retryDelay)
    , m_clock(clock)
{
}

QCoro::Task<QNetworkRequest> AuthenticationInterceptor::adapt(QNetworkRequest request, quint64)
{
    const QString path = pathOf(request);
    qCInfo(lcInterceptor).noquote() << QStringLiteral("🔵 ADAPT: ") + path + QStringLiteral(", isLoggingOut=")
                                           + flag(m_isLoggingOut) + QStringLiteral(", refreshFailed=")
                                           + flag(m_refreshFailed) + QStringLiteral(", logoutInProgress=")
                                           + flag(m_logoutInProgress);
    // Device headers go on every request, including ones with no URL and unprotected paths.
    request.setRawHeader("User-Agent", m_deviceService.getDeviceModel().toUtf8());
    const QString deviceID = co_await m_deviceService.getDeviceID(); // not in an argument list: g++ 12
    request.setRawHeader("Device-ID", deviceID.toUtf8());
    if (request.url().isEmpty())
        co_return request;
    // Only the gateway-list request carries the original IP, and only when a provider is set and
    // returns a value.
    if (path == gatewaysPath) {
        if (const std::optional<QString> originalIP = m_originalIPAddress ? m_originalIPAddress() : std::nullopt)
            request.setRawHeader("X-Original-IP", originalIP->toUtf8());
    }
    // Unprotected paths leave here with no credential and are not held back by a logout.
    if (!AppConstants::Path::protectedPaths().contains(path))
        co_return request;
    // This is checked after the device ID is awaited, so a logout that began meanwhile still
    // blocks the request.
    if (isBlocked())
        throw BlockedRequestError();

    std::optional<TokenDataModel> stored;
    try {
        stored = co_await m_keyChainStorage.getTokenDataModel();
    } catch (const std::exception &) {
        co_return request; // sent without a credential; the service answers as it sees fit
    }
    // When neither store holds tokens, the request goes out without Authorization rather than
    // failing.
    const std::optional<TokenDataModel> tokens = co_await reconciledTokens(stored);
    if (tokens)
        request.setRawHeader("Authorization", bearer(path == refreshPath ? tokens->refreshToken : tokens->accessToken));
    co_return request;
}

QCoro::Task<RetryDecision> AuthenticationInterceptor::retry(RetryContext context)
{
    // A session invalidated since the request was sent gets no retry, before anything is logged or
    // any flag is touched.
    if (ProfileSessionInvalidationState::shared().wasInvalidated(context.sessionIdentity))
        co_return RetryDecision::doNotRetry();
    // Unlike pathOf, an empty URL gives "unknown", which matches no path that the policy or the
    // refresh check knows.
    const QString path = context.request.url().isEmpty() ? QStringLiteral("unknown") : context.request.url().path();
    qCInfo(lcInterceptor).noquote() << QStringLiteral("🔴 RETRY: ") + pathOf(context.request)
                                           + QStringLiteral(", isRefreshing=") + flag(m_isRefreshing)
                                           + QStringLiteral(", retryCount=") + QString::number(context.retryCount);
    // A failed refresh request is not retried. Only its 401 means the refresh token was refused,
    // which starts the logout; other failures leave the flags as they are.
    if (path == refreshPath) {
        if (context.statusCode == 401)
            co_await refuseRefreshRequest();
        co_return RetryDecision::doNotRetry();
    }
    // With maxRetryAttempts at 3, a retryCount of 3 or more stops here, whatever the error.
    if (context.retryCount >= m_maxRetryAttempts || m_isLoggingOut)
        co_return RetryDecision::doNotRetry();
    // After a refused refresh, any further failure sends the session to logout instead of
    // retrying. This hand-off runs without error logging.
    if (m_refreshFailed) {
        m_isLoggingOut = true;
        co_await deleteStoredTokens();
        startLogoutHandoff(HandoffErrors::dropped);
        co_return RetryDecision::doNotRetry();
    }
    // While a refresh is under way, every failing request waits for it, not only a 401, and is
    // then classified again.
    if (m_isRefreshing) {
        qCInfo(lcInterceptor).noquote() << QStringLiteral("⏸️ WAITING: ") + path
                                               + QStringLiteral(" queued while refresh in progress");
        co_return co_await waitForRefresh(context, path);
    }
    switch (shouldRetryForError(context.error, context.statusCode, path)) {
    case RetryAction::retry:
        co_return co_await grantAfterDelay(context);
    case RetryAction::refreshToken:
        co_return co_await handleTokenRefresh(context);
    case RetryAction::switchGateway:
        co_return co_await handleGatewaySwitch(context);
    case RetryAction::doNotRetry:
        break;
    }
    co_return RetryDecision::doNotRetry();
}

// Clears all four flags, so isBlocked() turns false and the next 401 may start a refresh.
void AuthenticationInterceptor::resetLogoutFlag()
{
    m_isLoggingOut = false;
    m_isRefreshing = false;
    m_refreshFailed = false;
    m_logoutInProgress = false;
}

QCoro::Task<std::optional<TokenDataModel>>
AuthenticationInterceptor::reconciledTokens(std::optional<TokenDataModel> fromKeychain)
{
    // Without a backup file, the keychain's answer stands as it is.
    if (!m_tokenFileStorage)
        co_return fromKeychain;
    std::optional<TokenDataModel> fromFile;
    try {
        fromFile = m_tokenFileStorage->getTokens();
    } catch (...) {
        // an unreadable backup is rewritten from the keychain below
    }
    // The keychain's copy is used whenever it exists. The file is written only when it holds no
    // tokens, and a write failure is ignored.
    if (fromKeychain) {
        if (!fromFile) {
            try {
                m_tokenFileStorage->saveTokens(*fromKeychain);
            } catch (...) {
            }
        }
        co_return fromKeychain;
    }
    // With no keychain tokens, the file's copy is written back to the keychain and used. When both
    // are empty, the result is nullopt.
    if (fromFile) {
        try {
            co_await m_keyChainStorage.saveTokenDataModel(*fromFile);
        } catch (const std::exception &) {
        }
    }
    co_return fromFile;
}

// Deletes from both stores independently, so a failing keychain still lets the file copy go.
// Failures are swallowed.
QCoro::Task<> AuthenticationInterceptor::deleteStoredTokens()
{
    try {
        co_await m_keyChainStorage.deleteTokenDataModel();
    } catch (const std::exception &) {
    }
    if (m_tokenFileStorage) {
        try {
            m_tokenFileStorage->deleteTokens();
        } catch (...) {
        }
    }
}

// The callback is copied into the queued lambda, so a later setOnRefreshTokenFailed does not
// change a hand-off already queued. Without a callback, the flags and deleted tokens are the only
// effect of a logout.
void AuthenticationInterceptor::startLogoutHandoff(HandoffErrors errors)
{
    if (!m_onRefreshTokenFailed)
        return;
    // from the event loop, never from inside the retry decision that asked for it
    QMetaObject::invokeMethod(
        this, [handoff = m_onRefreshTokenFailed, errors] { runLogoutHandoff(handoff, errors == HandoffErrors::printed); },
        Qt::QueuedConnection);
}

QCoro::Task<> AuthenticationInterceptor::refuseRefreshRequest()
{
    // Only the first refused refresh cleans up. m_logoutInProgress is set only here and cleared
    // only by resetLogoutFlag, so later 401s on the refresh path return at once.
    if (m_logoutInProgress)
        co_return;
    m_isLoggingOut = true;
    m_refreshFailed = true;
    m_logoutInProgress = true;
    co_await deleteStoredTokens();
    startLogoutHandoff(HandoffErrors::dropped);
}

QCoro::Task<bool> AuthenticationInterceptor::carriedStaleToken(const QNetworkRequest &request)
{
    // Compares the exact header bytes with "Bearer " plus the stored access token.
    const QByteArray sent = request.rawHeader("Authorization");
    std::optional<TokenDataModel> stored;
    try {
        stored = co_await m_keyChainStorage.getTokenDataModel();
    } catch (const std::exception &) {
        // An unreadable keychain means staleness cannot be shown, so the caller goes on towards a
        // refresh.
        co_return false;
    }
    // A request sent with token A while the keychain now holds B is stale. A missing or empty
    // stored token never counts as stale.
    co_return stored && !stored->accessToken.isEmpty() && sent != bearer(stored->accessToken);
}

QCoro::Task<RetryDecision> AuthenticationInterceptor::handleTokenRefresh(const RetryContext &context)
{
    // Requests queued behind the connection limit fail with 401 after the refresh has ended;
    // each would otherwise start one more refresh.
    bool stale = false;
    // A blocked interceptor skips the stale check, so the flag checks below refuse the retry.
    if (!isBlocked())
        stale = co_await carriedStaleToken(context.request); // not inside &&: g++ 12 mishandles that
    // The retry is granted with the URL unchanged and no new refresh.
    if (stale)
        co_return grant(context);
    if (m_isLoggingOut) {
        qCInfo(lcInterceptor).noquote() << "❌ handleTokenRefresh: blocked by isLoggingOut";
        co_return RetryDecision::doNotRetry();
    }
    if (m_refreshFailed) {
        qCInfo(lcInterceptor).noquote() << "❌ handleTokenRefresh: blocked by refreshFailed";
        co_return RetryDecision::doNotRetry();
    }
    if (m_isRefreshing) // began while the stored token was read: wait for it rather than fail
        co_return co_await waitForRefresh(context, context.request.url().path());

    bool shouldRetry = false;
    {
        // Set before the refresh is awaited, so requests that fail meanwhile see it in retry and
        // wait instead of starting their own refresh.
        m_isRefreshing = true;
        // ends the refresh however its coroutine ends, so no waiter is left behind
        const auto ended = qScopeGuard([this] {
            m_isRefreshing = false;
            emit refreshEnded();
        });
        qCInfo(lcInterceptor).noquote() << "🔄 handleTokenRefresh: starting refresh";
        shouldRetry = co_await performTokenRefresh();
    }
    qCInfo(lcInterceptor).noquote() << QStringLiteral("🔄 handleTokenRefresh: completed, shouldRetry=") + flag(shouldRetry);
    co_return shouldRetry ? grant(context) : RetryDecision::doNotRetry();
}

QCoro::Task<bool> AuthenticationInterceptor::performTokenRefresh()
{
    // Without a token repository no refresh happens. The request fails and no logout starts.
    if (!m_tokenRepository)
        co_return false;
    std::optional<TokenDataModel> stored;
    try {
        stored = co_await m_keyChainStorage.getTokenDataModel();
    } catch (const std::exception &) {
    }
    const std::optional<TokenDataModel> tokens = co_await reconciledTokens(stored);
    // Having no stored tokens at all counts as a refusal and leads to logout.
    bool refused = !tokens;
    bool refreshed = false;
    if (tokens) {
        try {
            co_await m_tokenRepository->refreshToken(tokens->accessToken, tokens->refreshToken);
            refreshed = true;
        } catch (const HTTPClientError &error) {
            // Only a 401 or an unauthorized API error counts as a refusal. Other errors fail this
            // refresh but keep the session, so a later 401 may try again.
            refused = error.responseCode() == 401;
        } catch (const APIError &error) {
            refused = error.code() == APIError::ErrorCode::unauthorized;
        } catch (const std::exception &) {
        }
    }
    if (refreshed) {
        m_refreshFailed = false;
        if (m_onRefreshTokenSucceed)
            m_onRefreshTokenSucceed(tokens->accessToken);
        co_return true;
    }
    if (refused) {
        m_isLoggingOut = true;
        m_refreshFailed = true;
        co_await deleteStoredTokens();
        // Unlike the other logout paths, this hand-off logs its errors.
        startLogoutHandoff(HandoffErrors::printed);
    }
    co_return false;
}

QCoro::Task<RetryDecision> AuthenticationInterceptor::waitForRefresh(const RetryContext &context, const QString &path)
{
    // a refresh ending for its container going leaves no services to go on with
    const ContainerWatch watch = m_clock.container();
    // This loops rather than waiting once, because another refresh may have begun by the time this
    // coroutine resumes. The watch ends the wait with ContainerGone if the container goes.
    while (m_isRefreshing)
        co_await watched(watch, qCoro(this, &AuthenticationInterceptor::refreshEnded));
    qCInfo(lcInterceptor).noquote() << QStringLiteral("▶️ RESUMING: ") + path
                                           + QStringLiteral(" after refresh completed, refreshFailed=")
                                           + flag(m_refreshFailed);
    // The request is classified again once the refresh is over. A 401 is retried only if the
    // refresh did not fail, and it never starts a second refresh.
    switch (shouldRetryForError(context.error, context.statusCode, path)) {
    case RetryAction::retry:
        co_return co_await grantAfterDelay(context);
    case RetryAction::refreshToken:
        co_return m_refreshFailed ? RetryDecision::doNotRetry() : grant(context);
    case RetryAction::switchGateway:
        co_return co_await handleGatewaySwitch(context);
    case RetryAction::doNotRetry:
        break;
    }
    co_return RetryDecision::doNotRetry();
}

QCoro::Task<RetryDecision> AuthenticationInterceptor::handleGatewaySwitch(const RetryContext &context)
{
    // Without a gateway service, the failure is final.
    if (!m_gatewayService)
        co_return RetryDecision::doNotRetry();
    const QUrl dropped(m_gatewayService->baseURL());
    m_gatewayService->removeCurrentGatewayFromList();
    // When the current gateway is now the default one, the request is not retried. This includes a
    // list emptied by the removal.
    if (m_gatewayService->currentGateway().name == m_gatewayService->defaultGatewayURL())
        co_return RetryDecision::doNotRetry();
    // a request built on the dropped gateway follows the switch; one sent elsewhere (a
    // connect to the location's best gateway) goes out again unchanged
    if (const std::optional<QString> rest = partAfter(context.request.url(), dropped))
        co_return grant(context, QUrl(withoutTrailingSlash(m_gatewayService->baseURL()) + *rest));
    co_return grant(context);
}

QCoro::Task<RetryDecision> AuthenticationInterceptor::grantAfterDelay(const RetryContext &context)
{
    QPointer self(this);
    // The QPointer shows whether the interceptor was destroyed while the delay ran.
    co_await m_clock.sleep(m_retryDelay, this);
    // a request outliving the interceptor's client is not sent again
    if (!self)
        co_return RetryDecision::doNotRetry();
    co_return grant(context);
}

RetryDecision AuthenticationInterceptor::grant(const RetryContext &context, std::optional<QUrl> url)
{
    // Checked again at grant time, because a wait or delay may have let the session be invalidated
    // since retry began.
    if (ProfileSessionInvalidationState::shared().wasInvalidated(context.sessionIdentity))
        return RetryDecision::doNotRetry();
    return RetryDecision::retryAt(std::move(url));
}
