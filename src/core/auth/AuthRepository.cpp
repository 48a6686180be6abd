/*
 * Wraps the sign-in API service and the two token stores. Sign-in links are fetched once, marked
 * with r=1 and kept in memory until cleared. The account-page requests send the access token read
 * from the keychain. Logout asks the server first and then deletes every stored secret. The cached
 * link model is the only state the class keeps itself; everything else is awaited from the service
 * or the stores.
 */
#include "core/auth/AuthRepository.h"

#include "core/api/clients/auth/AuthAPIService.h"
#include "core/api/clients/StoredAccessToken.h"
#include "core/auth/AuthLog.h"
#include "core/tokens/KeyChainStorageProtocol.h"
#include "core/tokens/TokenFileStorageProtocol.h"

AuthRepository::AuthRepository(AuthAPIServiceProtocol &authAPIService, KeyChainStorageProtocol &keyChainStorage,
                               TokenFileStorageProtocol &tokenFileStorage)
    : m_authAPIService(authAPIService)
    , m_keyChainStorage(keyChainStorage)
    , m_tokenFileStorage(tokenFileStorage)
{
}

QString AuthRepository::withReturnMarker(const QString &link)
{
    const qsizetype fragment = link.indexOf(QLatin1Char('#'));
    const qsizetype query = link.indexOf(QLatin1Char('?'));
    if (query >= 0 && (fragment < 0 || query < fragment))
        return link + QStringLiteral("&r=1");
    // "&r=1" on a link without a query would become part of its path or fragment
    QString marked = link;
    // With no fragment the marker goes at the end; otherwise it goes just before the '#', so it
    // stays in the query.
    return marked.insert(fragment < 0 ? link.size() : fragment, QStringLiteral("?r=1"));
}

QCoro::Task<AuthLinksModel> AuthRepository::fetchAuthLinks()
{
    // A cached model answers without a request, and it already holds the marked links.
    if (m_cachedAuthLinksModel)
        co_return AuthLinksModel(*m_cachedAuthLinksModel); // a copy: QCoro moves from a returned lvalue
    const AuthLinksResponse reply = co_await m_authAPIService.fetchAuthLinks();
    const AuthLinksModel links{withReturnMarker(reply.data.auth), withReturnMarker(reply.data.register_),
                               withReturnMarker(reply.data.google), withReturnMarker(reply.data.apple)};
    // The cache is filled only after a successful reply: a fetch that throws leaves it empty, so
    // the next call asks again.
    m_cachedAuthLinksModel = links;
    co_return links;
}

QCoro::Task<AuthCodeResponse> AuthRepository::auth(QString email, QString password)
{
    // Not a coroutine: it hands back the service's task unchanged.
    return m_authAPIService.auth(std::move(email), std::move(password));
}

QCoro::Task<TwoFactorAuthLinkModel> AuthRepository::fetchTwoFactorAuthLinks()
{
    // A keychain error propagates from here to the caller.
    QString accessToken = co_await storedAccessToken(m_keyChainStorage);
    const TwoFactorAuthLinkResponse reply = co_await m_authAPIService.fetchTwoFactorAuthLinks(std::move(accessToken));
    co_return TwoFactorAuthLinkModel{reply.data.link};
}

QCoro::Task<PrivateLinkModel> AuthRepository::fetchReferralPageLink()
{
    QString accessToken = co_await storedAccessToken(m_keyChainStorage);
    const PrivateLinkResponse reply = co_await m_authAPIService.fetchReferralPageLink(std::move(accessToken));
    co_return PrivateLinkModel{reply.data.link};
}

QCoro::Task<> AuthRepository::logout()
{
    // Stays empty when the keychain read throws or holds no token, which skips the server request.
    QString accessToken;
    try {
        accessToken = co_await storedAccessToken(m_keyChainStorage);
    } catch (const std::exception &) {
        // an unreadable keychain counts as no token: nothing to log out on the server
    }
    // sent while the tokens are still stored, so the interceptor can authorise it
    if (!accessToken.isEmpty()) {
        // The error is only recorded inside the handler and logged afterwards; the local clean-up
        // below runs whether the request succeeded or not.
        std::optional<QString> failure;
        try {
            co_await m_authAPIService.logout(std::move(accessToken));
        } catch (const std::exception &error) {
            failure = QString::fromUtf8(error.what());
        }
        if (failure)
            qCInfo(lcAuth) << QStringLiteral("⚠️ Logout API call failed, but cleaning up keychain anyway: ") + *failure;
    }
    co_await deleteStoredTokens();
}

void AuthRepository::clearCachedAuthLinksModel()
{
    // The next fetchAuthLinks call requests the links from the service again.
    m_cachedAuthLinksModel.reset();
}

QCoro::Task<> AuthRepository::deleteStoredTokens()
{
    // Each store is cleared in its own try block, so one failing deletion does not stop the
    // others; all errors are dropped.
    try {
        co_await m_keyChainStorage.deleteTokenDataModel();
    } catch (const std::exception &) {
    }
    try {
        co_await m_keyChainStorage.deleteVPNPassword();
    } catch (const std::exception &) {
    }
    try {
        // Catches everything, not only std::exception, since this is the last step of logout.
        m_tokenFileStorage.deleteTokens();
    } catch (...) {
    }
}
