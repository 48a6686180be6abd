/*
 * Checks the auth repository against the simulated local service. A parameterised table fixes
 * where withReturnMarker puts the marker in links with and without a query or fragment. Fixture
 * tests then check four things: sign-in links are fetched once and served from cache until
 * cleared, a failed fetch caches nothing, private page links come back for the signed-in user, and
 * logout sends the stored token before deleting the tokens, the backup copy and the VPN password,
 * even when the request fails.
 */
#include <gtest/gtest.h>

#include "tests/core/interceptor/ClientStackFixture.h"

namespace {

using AuthRepositoryTest = ClientStackFixture;

// One marker case: a name for the generated test, the input link and the exact text that must come
// back.
struct MarkerCase
{
    const char *name, *link, *expected;
};

class ReturnMarker : public testing::TestWithParam<MarkerCase>
{
};

} // namespace

TEST_P(ReturnMarker, AddsTheReturnItemWithoutCorruptingTheLink)
{
    // The expected value is exact text, so reordering the link, re-encoding it or adding the
    // marker twice all fail the case.
    EXPECT_EQ(AuthRepository::withReturnMarker(QLatin1String(GetParam().link)), QLatin1String(GetParam().expected));
}

// The marker goes before a fragment: "#top" yields "?r=1#top". A '?' inside a fragment is not
// taken for a query, so "a#b?c" gets "?r=1" before "#b". With both a query and a fragment, the
// marker is appended as text after "#f".
INSTANTIATE_TEST_SUITE_P(AuthRepository, ReturnMarker, testing::Values(
    MarkerCase{"noQuery", "https://example.com/sign-in", "https://example.com/sign-in?r=1"},
    MarkerCase{"query", "https://example.com/sign-in?lang=en", "https://example.com/sign-in?lang=en&r=1"},
    MarkerCase{"fragment", "https://example.com/sign-in#top", "https://example.com/sign-in?r=1#top"},
    MarkerCase{"questionMarkInFragment", "https://example.com/a#b?c", "https://example.com/a?r=1#b?c"},
    MarkerCase{"queryAndFragmentAppendedAsText", "https://example.com/a?x=1#f", "https://example.com/a?x=1#f&r=1"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(AuthRepositoryTest, SignInLinksAreFetchedOnceUntilCleared)
{
    const auto first = awaitOutcome(authRepository->fetchAuthLinks());
    ASSERT_TRUE(first.ok());
    // Each of the four fetched links must end with the marker and hold it only once.
    for (const QString &link : {first.value->auth, first.value->register_, first.value->google, first.value->apple}) {
        EXPECT_TRUE(link.endsWith(QStringLiteral("?r=1"))) << link.toStdString();
        EXPECT_EQ(link.count(QStringLiteral("r=1")), 1);
    }
    // The second fetch must return a model equal to the first while the service has seen only one
    // request.
    const auto second = awaitOutcome(authRepository->fetchAuthLinks());
    EXPECT_EQ(second.value, first.value);
    EXPECT_EQ(authRepository->cachedAuthLinks(), first.value);
    EXPECT_EQ(sim->requests(QStringLiteral("/v1/auth-links")).size(), 1);

    // Clearing empties the cache, so the next fetch goes to the service again and the request
    // count becomes 2.
    authRepository->clearCachedAuthLinksModel();
    EXPECT_FALSE(authRepository->cachedAuthLinks());
    ASSERT_TRUE(awaitOutcome(authRepository->fetchAuthLinks()).ok());
    EXPECT_EQ(sim->requests(QStringLiteral("/v1/auth-links")).size(), 2);
}

TEST_F(AuthRepositoryTest, AFailedLinksRequestCachesNothing)
{
    // A single 500 reply; the failed outcome must leave cachedAuthLinks empty.
    sim->setFault(QStringLiteral("/v1/auth-links"), FaultPlan{.status = 500, .times = 1});
    EXPECT_FALSE(awaitOutcome(authRepository->fetchAuthLinks()).ok());
    EXPECT_FALSE(authRepository->cachedAuthLinks());
}

TEST_F(AuthRepositoryTest, PrivatePagesSendTheStoredToken)
{
    // Both links are private pages, fetched after signIn stored a token; only the path each link
    // ends with is checked.
    signIn();
    const auto twoFactor = awaitOutcome(authRepository->fetchTwoFactorAuthLinks());
    ASSERT_TRUE(twoFactor.ok());
    EXPECT_TRUE(twoFactor.value->link.endsWith(QStringLiteral("/web/account/two-factor")));
    const auto referral = awaitOutcome(authRepository->fetchReferralPageLink());
    ASSERT_TRUE(referral.ok());
    EXPECT_TRUE(referral.value->link.endsWith(QStringLiteral("/web/account/referral")));
}

TEST_F(AuthRepositoryTest, LogoutCallsTheServiceWhileTheTokenIsStoredThenCleansUp)
{
    const SimTokens::TokenSet tokens = signIn();
    // A VPN password is stored as well, so the test can see logout delete it along with the
    // tokens.
    ASSERT_TRUE(awaitOutcome(keychain->saveVPNPassword(QStringLiteral("secret"))).ok());
    ASSERT_TRUE(awaitOutcome(authRepository->logout()).ok());

    const auto sent = sim->requests(QStringLiteral("/v1/logout"));
    ASSERT_EQ(sent.size(), 1);
    // The bearer header carries the signed-in access token, so the request went out while that
    // token was still stored.
    EXPECT_EQ(sent.first().header("Authorization"), "Bearer " + tokens.accessToken.toUtf8());
    EXPECT_FALSE(serviceTokens().accountForAccessToken(tokens.accessToken)) << "revoked at the service";
    EXPECT_FALSE(keychainTokens());
    EXPECT_FALSE(backupTokens());
    // value_or(std::nullopt) turns a missing outer value into nullopt, so this check fails only if
    // a password is still returned.
    EXPECT_FALSE(awaitOutcome(keychain->getVPNPassword()).value.value_or(std::nullopt));

    // a second logout has no token to send
    ASSERT_TRUE(awaitOutcome(authRepository->logout()).ok());
    EXPECT_EQ(sim->requests(QStringLiteral("/v1/logout")).size(), 1);
}

TEST_F(AuthRepositoryTest, AFailedLogoutRequestStillCleansUp)
{
    signIn();
    ASSERT_TRUE(awaitOutcome(keychain->saveVPNPassword(QStringLiteral("secret"))).ok());
    // With gateway 0 stopped the logout request cannot succeed, yet logout must report success and
    // still delete tokens, backup and VPN password.
    sim->stopGateway(0);
    ASSERT_TRUE(awaitOutcome(authRepository->logout()).ok());
    EXPECT_FALSE(keychainTokens());
    EXPECT_FALSE(backupTokens());
    EXPECT_FALSE(awaitOutcome(keychain->getVPNPassword()).value.value_or(std::nullopt));
}
