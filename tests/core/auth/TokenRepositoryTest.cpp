/*
 * Checks the token repository against a simulated token service: exchanging a sign-in code saves
 * the new token set in the keychain and in the backup store, a refused exchange leaves both stores
 * as they were, and refresh calls that overlap share one request. The fixture provides the
 * repository, the simulator `sim` with its request log and fault plans, and readers for each
 * store. `awaitOutcome` and `captureOutcome` run the repository's coroutines into an `Outcome`
 * that holds either a value or an error.
 */
#include <gtest/gtest.h>

#include "core/model/APIError.h"
#include "tests/core/interceptor/ClientStackFixture.h"

namespace {

using TokenRepositoryTest = ClientStackFixture;

} // namespace

TEST_F(TokenRepositoryTest, ANewTokenSetIsStoredInBothStoresWithoutTheRecoveryToken)
{
    const QString code = serviceTokens().issueSignInCode(QStringLiteral("user@example.com"));
    const auto fetched = awaitOutcome(tokenRepository->fetchToken(code));
    ASSERT_TRUE(fetched.ok());
    // The assert guards the dereference below; the caller receives the recovery token even though
    // the stores never keep it.
    ASSERT_TRUE(fetched.value->recoveryToken);
    EXPECT_FALSE(fetched.value->recoveryToken->isEmpty());

    // The copy drops only the recovery token, so each store must match the fetched set in every
    // other field.
    TokenDataModel stored = *fetched.value;
    stored.recoveryToken.reset();
    EXPECT_EQ(keychainTokens(), stored);
    EXPECT_EQ(backupTokens(), stored);
}

TEST_F(TokenRepositoryTest, AFailedExchangeLeavesTheStoredTokens)
{
    const SimTokens::TokenSet tokens = signIn();
    // The service never issued this code, so the exchange ends in an `APIError`; the access tokens
    // saved by `signIn` must survive that.
    EXPECT_TRUE(awaitOutcome(tokenRepository->fetchToken(QStringLiteral("made-up"))).errorAs<APIError>());
    EXPECT_EQ(keychainTokens()->accessToken, tokens.accessToken);
    EXPECT_EQ(backupTokens()->accessToken, tokens.accessToken);
}

TEST_F(TokenRepositoryTest, ACallerThatJoinsARunningRefreshSharesItsOutcome)
{
    const SimTokens::TokenSet tokens = signIn();
    // The success pass runs first and rotates the stored tokens, which is why `before` is read
    // again from the keychain on each pass.
    for (const bool refused : {false, true}) {
        SCOPED_TRACE(refused ? "refused" : "refreshed");
        sim->clearRequests();
        if (refused)
            serviceTokens().revokeRefreshTokens();
        const TokenDataModel before = *keychainTokens();
        // Holding this single refresh for 200ms keeps it in flight while the second caller
        // arrives; `times = 1` delays no later request.
        sim->setFault(QStringLiteral("/v1/refresh"), FaultPlan{.delay = 200ms, .times = 1});
        auto first = std::make_shared<Outcome<TokenDataModel>>();
        auto joined = std::make_shared<Outcome<TokenDataModel>>();
        auto firstRunner = detail::captureOutcome(tokenRepository->refreshToken(before.accessToken, before.refreshToken), first);
        // the joining caller's own tokens are never sent
        auto joinedRunner = detail::captureOutcome(tokenRepository->refreshToken(QStringLiteral("a"), QStringLiteral("b")), joined);
        ASSERT_TRUE(waitUntil([&] { return first->finished && joined->finished; }));

        // The log was cleared at the top of the pass, so a count of one means the joined call sent
        // nothing.
        EXPECT_EQ(sim->requests(QStringLiteral("/v1/refresh")).size(), 1);
        if (refused) {
            ASSERT_TRUE(first->errorAs<APIError>());
            ASSERT_TRUE(joined->errorAs<APIError>());
            EXPECT_EQ(joined->errorAs<APIError>()->code(), APIError::ErrorCode::unauthorized);
        } else {
            ASSERT_TRUE(first->ok() && joined->ok());
            EXPECT_EQ(joined->value, first->value);
            EXPECT_NE(first->value->accessToken, tokens.accessToken);
            EXPECT_EQ(keychainTokens()->accessToken, first->value->accessToken);
        }
    }
}

// Refreshes that run one after the other are not merged. Zero spent-token reuses shows the second
// call used the rotated refresh token, not the first.
TEST_F(TokenRepositoryTest, ARefreshAfterTheLastOneEndedIsSentAgain)
{
    signIn();
    const TokenDataModel first = *keychainTokens();
    const auto once = awaitOutcome(tokenRepository->refreshToken(first.accessToken, first.refreshToken));
    ASSERT_TRUE(once.ok());
    ASSERT_TRUE(awaitOutcome(tokenRepository->refreshToken(once.value->accessToken, once.value->refreshToken)).ok());
    EXPECT_EQ(sim->requests(QStringLiteral("/v1/refresh")).size(), 2);
    EXPECT_EQ(serviceTokens().spentRefreshTokenReuses(), 0);
}
