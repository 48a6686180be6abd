/*
 * Tests the sign-in side of AuthService over the client stack. It covers the socket disconnect at
 * a signed-out start, callbacks that exchange a code and sign in end to end, callbacks refused and
 * logged as parseError, and failed exchanges that sign out only when nothing is stored. It also
 * checks how sign-in and private pages open in the browser with the redirect.
 */
#include <gtest/gtest.h>

#include "AuthServiceFixture.h"
#include "core/model/APIError.h"
#include "tests/support/LogCapture.h"

namespace {

using AuthServiceTest = AuthServiceFixture;

const QString parseError = QStringLiteral("Error parsing auth callback url");
const QString userEmail = QStringLiteral("user@example.com");

} // namespace

TEST_F(AuthServiceTest, ASignedOutStartDisconnectsTheSocketOnce)
{
    // A service built with the authorized flag off disconnects the socket once; a second one built
    // with the flag on reads as signed in and adds no disconnect.
    makeAuthService();
    EXPECT_FALSE(auth->isAuthorized());
    EXPECT_EQ(socket.calls.count(QStringLiteral("disconnect")), 1);

    settings->setIsAuthorized(true);
    auth.reset();
    makeAuthService();
    EXPECT_TRUE(auth->isAuthorized());
    EXPECT_EQ(socket.calls.count(QStringLiteral("disconnect")), 1);
}

TEST_F(AuthServiceTest, ACallbackSignsInEndToEndAndProtectedRequestsPassAgain)
{
    // an earlier refused refresh left the interceptor refusing protected requests
    signIn();
    // With access tokens expired and refresh tokens revoked, the private fetch fails and starts a
    // handoff; waiting until every handoff has ended and the keychain is empty sets up the
    // refusing state.
    serviceTokens().expireAccessTokens();
    serviceTokens().revokeRefreshTokens();
    EXPECT_FALSE(awaitOutcome(authRepository->fetchReferralPageLink()).ok());
    ASSERT_TRUE(waitUntil([this] { return handoffsStarted > 0 && handoffsEnded == handoffsStarted; }));
    ASSERT_FALSE(keychainTokens());

    makeAuthService();
    QSignalSpy authorized(auth.get(), &AuthServiceProtocol::isAuthorizedChanged);
    QSignalSpy named(auth.get(), &AuthServiceProtocol::userNameChanged);
    const QString code = serviceTokens().issueSignInCode(userEmail);
    // An https URL with status=done and an exchange_token is accepted here; the code is sent in
    // the body of one /v1/token request.
    const auto accepted = awaitOutcome(auth->handleAuthCallback(
        QUrl(QStringLiteral("https://example.org/done?status=done&exchange_token=") + code, QUrl::StrictMode)));

    ASSERT_TRUE(accepted.ok());
    EXPECT_TRUE(*accepted.value);
    const auto exchanges = sim->requests(QStringLiteral("/v1/token"));
    ASSERT_EQ(exchanges.size(), 1);
    EXPECT_TRUE(exchanges.first().body.contains(code.toUtf8()));
    ASSERT_TRUE(keychainTokens());
    EXPECT_EQ(backupTokens()->accessToken, keychainTokens()->accessToken);
    EXPECT_TRUE(auth->isAuthorized());
    EXPECT_TRUE(settings->isAuthorized());
    // One authorization change and one name change are published and the scheduler is asked once.
    // The final fetch shows protected requests pass again.
    EXPECT_EQ(authorized.size(), 1);
    EXPECT_EQ(auth->userName(), userEmail);
    EXPECT_EQ(named.size(), 1);
    EXPECT_EQ(scheduler.calls.size(), 1);
    EXPECT_TRUE(awaitOutcome(authRepository->fetchReferralPageLink()).ok());
}

TEST_F(AuthServiceTest, ARejectedCallbackIsLoggedAndChangesNothing)
{
    const SimTokens::TokenSet tokens = signIn();
    settings->setIsAuthorized(true);
    makeAuthService();
    // Four URLs that must be refused without a request: a capitalised status, an exchange_token
    // with no value, an invalid percent escape and a mailto scheme. Each yields an ok outcome
    // holding false and one parseError event.
    for (const char *url : {"varnhold://login?status=Done&exchange_token=abc", "varnhold://login?status=done&exchange_token",
                            "varnhold://login?status=done&exchange_token=%ZZ", "mailto:a@b?status=done&exchange_token=a"}) {
        const auto outcome = awaitOutcome(auth->handleAuthCallback(QUrl(QLatin1String(url), QUrl::StrictMode)));
        ASSERT_TRUE(outcome.ok()) << url;
        EXPECT_FALSE(*outcome.value) << url;
    }
    EXPECT_EQ(loggedEvents(parseError), 4);
    EXPECT_TRUE(sim->requests(QStringLiteral("/v1/token")).isEmpty());
    EXPECT_TRUE(auth->isAuthorized());
    EXPECT_EQ(keychainTokens()->accessToken, tokens.accessToken);
}

TEST_F(AuthServiceTest, AFailedExchangeSignsOutAndTheNextSignInFetchesTheLinksAgain)
{
    settings->setIsAuthorized(true); // flagged, but no tokens stored
    makeAuthService();
    // authorize fetches the links before opening the browser, so waiting for the first open means
    // one links request has been made.
    auth->authorize();
    ASSERT_TRUE(waitUntil([this] { return browser.opened.size() == 1; }));
    ASSERT_EQ(sim->requests(QStringLiteral("/v1/auth-links")).size(), 1);

    // The made-up token fails at the service with an APIError. With nothing stored the service
    // signs out and disconnects the socket once. No parseError is logged, since the URL itself
    // parsed.
    const auto outcome = awaitOutcome(auth->handleAuthCallback(callback(QStringLiteral("status=done&exchange_token=made-up"))));
    EXPECT_TRUE(outcome.errorAs<APIError>());
    EXPECT_FALSE(auth->isAuthorized());
    EXPECT_FALSE(settings->isAuthorized());
    EXPECT_EQ(socket.calls.count(QStringLiteral("disconnect")), 1);
    EXPECT_EQ(loggedEvents(parseError), 0);

    // A second links request here shows the failed exchange dropped the cached links.
    auth->authorize();
    ASSERT_TRUE(waitUntil([this] { return browser.opened.size() == 2; }));
    EXPECT_EQ(sim->requests(QStringLiteral("/v1/auth-links")).size(), 2);
}

TEST_F(AuthServiceTest, AMadeUpCallbackCannotSignOutAUserWithStoredTokens)
{
    const SimTokens::TokenSet tokens = signIn();
    settings->setIsAuthorized(true);
    makeAuthService();
    // The same failing exchange with tokens stored keeps the user signed in. It causes no socket
    // disconnect and leaves both token copies untouched.
    const auto outcome = awaitOutcome(auth->handleAuthCallback(callback(QStringLiteral("status=done&exchange_token=made-up"))));
    EXPECT_TRUE(outcome.errorAs<APIError>());
    EXPECT_TRUE(auth->isAuthorized());
    EXPECT_TRUE(settings->isAuthorized());
    EXPECT_EQ(socket.calls.count(QStringLiteral("disconnect")), 0);
    EXPECT_EQ(keychainTokens()->accessToken, tokens.accessToken);
    EXPECT_EQ(backupTokens()->accessToken, tokens.accessToken);
}

TEST_F(AuthServiceTest, SignInPagesOpenInTheBrowserWithTheRedirect)
{
    makeAuthService();
    // Pointers to members, called through auth.get()->*open, so one loop checks all four sign-in
    // entry points.
    const QList<std::pair<void (AuthService::*)(), QString>> pages = {
        {&AuthService::authorize, QStringLiteral("/web/sign-in")},
        {&AuthService::register_, QStringLiteral("/web/sign-up")},
        {&AuthService::authorizeWithApple, QStringLiteral("/web/sign-in/apple")},
        {&AuthService::authorizeWithGoogle, QStringLiteral("/web/sign-in/google")},
    };
    for (const auto &[open, path] : pages) {
        browser.opened.clear();
        (auth.get()->*open)();
        ASSERT_TRUE(waitUntil([this] { return !browser.opened.isEmpty(); })) << path.toStdString();
        const QUrl opened = browser.opened.first();
        EXPECT_EQ(opened.path(), path);
        // The query holds the marker first, then the redirect to the app's login callback.
        EXPECT_EQ(opened.query(), QStringLiteral("r=1&redirect_url=varnhold://login"));
    }
    EXPECT_EQ(sim->requests(QStringLiteral("/v1/auth-links")).size(), 1) << "the links are cached";
}

TEST_F(AuthServiceTest, SignInLinksThatCannotBeFetchedOpenNothing)
{
    sim->setFault(QStringLiteral("/v1/auth-links"), FaultPlan{.status = 404});
    makeAuthService();
    // The log capture lets the test wait for the failure message, since authorize gives nothing to
    // await.
    LogCapture log("varnhold.auth");
    auth->authorize();
    ASSERT_TRUE(waitUntil([&] { return log.contains(QStringLiteral("Failed to fetch auth links")); }));
    EXPECT_TRUE(browser.opened.isEmpty());
}

TEST_F(AuthServiceTest, PrivatePagesOpenWithTheRedirectAndTheTwoFactorUrlIsOnlyReturned)
{
    signIn();
    makeAuthService();
    // Presenting opens each private page with the redirect appended; fetchTwoFactorUrl returns the
    // same URL as the first open without opening a third page.
    ASSERT_TRUE(awaitOutcome(auth->presentTwoFactorAuth()).ok());
    ASSERT_TRUE(awaitOutcome(auth->presentReferralProgram()).ok());
    ASSERT_EQ(browser.opened.size(), 2);
    EXPECT_TRUE(browser.opened[0].toString().endsWith(QStringLiteral("/web/account/two-factor?redirect_url=varnhold://login")));
    EXPECT_TRUE(browser.opened[1].toString().endsWith(QStringLiteral("/web/account/referral?redirect_url=varnhold://login")));

    const auto twoFactor = awaitOutcome(auth->fetchTwoFactorUrl());
    ASSERT_TRUE(twoFactor.ok());
    EXPECT_EQ(*twoFactor.value, browser.opened[0]);
    EXPECT_EQ(browser.opened.size(), 2);
}

TEST_F(AuthServiceTest, PrivatePageFailuresReachTheCaller)
{
    signIn();
    makeAuthService();
    // A 403 on the two-factor private link makes both present and fetch fail, and nothing is
    // opened.
    sim->setFault(QStringLiteral("/v1/private-links/two_factor_auth_setup"), FaultPlan{.status = 403});
    EXPECT_FALSE(awaitOutcome(auth->presentTwoFactorAuth()).ok());
    EXPECT_FALSE(awaitOutcome(auth->fetchTwoFactorUrl()).ok());
    EXPECT_TRUE(browser.opened.isEmpty());
}
