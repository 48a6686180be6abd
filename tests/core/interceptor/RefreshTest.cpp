/*
 * Exercises token refresh in the interceptor when the local service answers 401, with timing
 * driven by faults on the service and by waiting for recorded requests. Fifty concurrent requests
 * across two sessions must share one refresh. A scheduled refresh that coincides with a
 * 401-triggered one must send one request, in either order. A 401 on a token already replaced is
 * retried with the newer token without refreshing. A refused refresh, or no stored tokens, hands
 * over to logout and blocks protected requests until resetLogoutFlag. Other refresh failures
 * change nothing, and a request whose session is invalidated while waiting is not retried.
 */
#include <gtest/gtest.h>

#include "ClientStackFixture.h"
#include "core/api/session/ProfileSessionInvalidationState.h"
#include "core/interceptor/BlockedRequestError.h"
#include "core/tokens/TokenRefreshScheduler.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ManualClock.h"
#include "tools/servicesim/modules/SimKnobs.h"

namespace {

using InterceptorRefresh = ClientStackFixture;

// Wraps one GET to a full URL in a task, so a test can start several and collect their outcomes
// separately.
QCoro::Task<HTTPResponse> sendGet(APISession &session, QString url)
{
    return session.send(APIRequest{std::move(url)});
}

// The auth service's refresh as the scheduler starts it: the stored tokens through the shared repository.
class RepositoryRefresher final : public TokenRefresherProtocol
{
public:
    // Refreshes through the fixture's token repository using the tokens currently in the keychain,
    // so the scheduler's refresh reaches the service the same way the interceptor's does.
    RepositoryRefresher(KeyChainStorageProtocol &keychain, TokenRepositoryProtocol &repository)
        : m_keychain(keychain), m_repository(repository)
    {
    }
    bool isAuthorized() const override { return true; }
    QCoro::Task<> refreshToken() override
    {
        const auto tokens = co_await m_keychain.getTokenDataModel();
        // A failed refresh is swallowed; only successes count, and the coinciding-refresh test
        // expects exactly one.
        try {
            co_await m_repository.refreshToken(tokens->accessToken, tokens->refreshToken);
            ++succeeded;
        } catch (...) {
        }
    }
    int succeeded = 0;

private:
    KeyChainStorageProtocol &m_keychain;
    TokenRepositoryProtocol &m_repository;
};

// True only when the request failed during adaptation and the wrapped exception is a
// BlockedRequestError whose text is the localized description; no error, another error kind or any
// other exception type gives false.
bool blockedByLogout(const HTTPResponse &response)
{
    if (!response.error || response.error->kind() != HTTPClientError::Kind::requestAdaptationFailed)
        return false;
    try {
        // Rethrowing the stored exception is how its dynamic type is tested against
        // BlockedRequestError.
        std::rethrow_exception(response.error->underlyingError());
    } catch (const BlockedRequestError &error) {
        return QString::fromUtf8(error.what()) == BlockedRequestError::localizedDescription;
    } catch (...) {
        return false;
    }
}

} // namespace

TEST_F(InterceptorRefresh, FiftyRequestsMeetingAnExpiredTokenShareOneRefresh)
{
    const SimTokens::TokenSet first = signIn();
    // With access tokens expired, every first attempt gets a 401 and needs a refresh.
    serviceTokens().expireAccessTokens();
    // the interceptor serves every session of the client at once
    const auto statistics = newSession(5s);
    const auto servers = newSession(5s);
    std::vector<std::shared_ptr<Outcome<HTTPResponse>>> outcomes;
    RunningTasks tasks;
    for (int i = 0; i < 50; ++i) {
        // Requests alternate between the two sessions: odd indices use statistics, even ones
        // servers, 25 each.
        APISession &session = i % 2 ? *statistics : *servers;
        outcomes.push_back(tasks.start(sendGet(session, url(QStringLiteral("/v1/statistics")))));
    }
    ASSERT_TRUE(waitUntil([&] { return std::ranges::all_of(outcomes, [](const auto &o) { return o->finished; }); }, 20s));

    for (const auto &outcome : outcomes)
        EXPECT_EQ(outcome->value->statusCode, 200) << (outcome->value->error ? outcome->value->error->what() : "");
    const auto refreshes = sim->requests(QStringLiteral("/v1/refresh"));
    // Exactly one refresh, sent with the original refresh token as its bearer.
    ASSERT_EQ(refreshes.size(), 1);
    EXPECT_EQ(refreshes.first().header("Authorization"), "Bearer " + first.refreshToken.toUtf8());
    // Zero reuses means no request presented a refresh token the service had already spent.
    EXPECT_EQ(serviceTokens().spentRefreshTokenReuses(), 0);
    ASSERT_TRUE(keychainTokens() && backupTokens());
    EXPECT_NE(keychainTokens()->accessToken, first.accessToken);
    // The refreshed tokens must be new and identical in both stores.
    EXPECT_EQ(keychainTokens(), backupTokens());
}

TEST_F(InterceptorRefresh, AScheduledRefreshAndA401RefreshThatCoincideSendOne)
{
    // Runs the race twice, once with the scheduled check starting first and once with the 401 path
    // starting first.
    for (const bool timerFirst : {true, false}) {
        SCOPED_TRACE(timerFirst ? "timer first" : "401 first");
        // Clearing recorded requests makes each iteration's refresh count start at zero; signIn
        // then stores fresh tokens.
        sim->clearRequests();
        signIn();
        serviceTokens().expireAccessTokens();
        // The first refresh is held 300ms so the second starter arrives while it is still in
        // flight.
        sim->setFault(QStringLiteral("/v1/refresh"), FaultPlan{.delay = 300ms, .times = 1});
        RepositoryRefresher refresher(*keychain, *tokenRepository);
        // a clock past the token's refresh time: the check refreshes at once
        ManualClock late(QDateTime::currentDateTimeUtc().addSecs(7200));
        TokenRefreshScheduler scheduler(refresher, *keychain, late);
        const auto session = newSession();

        auto scheduled = std::make_shared<Outcome<bool>>();
        auto request = std::make_shared<Outcome<HTTPResponse>>();
        std::optional<QCoro::Task<>> scheduledRunner, requestRunner;
        // emplace keeps each running task alive in its optional until the iteration ends.
        const auto startTimer = [&] {
            scheduledRunner.emplace(detail::captureOutcome(scheduler.checkAndScheduleRefreshIfNeeded(), scheduled));
        };
        const auto startRequest = [&] {
            requestRunner.emplace(detail::captureOutcome(sendGet(*session, url(QStringLiteral("/v1/statistics"))), request));
        };
        if (timerFirst) {
            startTimer();
            // Waits until the first refresh has reached the service before starting the other
            // side, so the two truly overlap.
            ASSERT_TRUE(waitUntil([&] { return sim->requests(QStringLiteral("/v1/refresh")).size() == 1; }));
            startRequest();
        } else {
            startRequest();
            ASSERT_TRUE(waitUntil([&] { return sim->requests(QStringLiteral("/v1/refresh")).size() == 1; }));
            startTimer();
        }
        ASSERT_TRUE(waitUntil([&] { return scheduled->finished && request->finished; }));

        // Still one refresh: the later starter must ride on the one in flight, and the request
        // ends 200.
        EXPECT_EQ(sim->requests(QStringLiteral("/v1/refresh")).size(), 1);
        EXPECT_EQ(request->value->statusCode, 200);
        EXPECT_TRUE(scheduled->value.value_or(false));
        // The refresher's own repository call succeeded exactly once across the race.
        EXPECT_EQ(refresher.succeeded, 1);
        EXPECT_EQ(serviceTokens().spentRefreshTokenReuses(), 0);
    }
}

TEST_F(InterceptorRefresh, A401OnAnOlderTokenIsRetriedWithoutANewRefresh)
{
    signIn();
    // the request goes out with the first token and is refused after a newer one was stored
    sim->setFault(QStringLiteral("/v1/statistics"), FaultPlan{.status = 401, .delay = 200ms, .times = 1});
    const auto session = newSession();
    auto request = std::make_shared<Outcome<HTTPResponse>>();
    auto runner = detail::captureOutcome(sendGet(*session, url(QStringLiteral("/v1/statistics"))), request);
    // Waits until the first attempt reached the service; the 200ms delay holds its 401 while
    // signIn stores newer tokens.
    ASSERT_TRUE(waitUntil([&] { return sim->requests(QStringLiteral("/v1/statistics")).size() == 1; }));
    const SimTokens::TokenSet newer = signIn();
    ASSERT_TRUE(waitUntil([&] { return request->finished; }));

    EXPECT_EQ(request->value->statusCode, 200);
    EXPECT_TRUE(sim->requests(QStringLiteral("/v1/refresh")).isEmpty());
    const auto sent = sim->requests(QStringLiteral("/v1/statistics"));
    // Two attempts: the refused one and a retry carrying the newer access token, with no refresh
    // in between.
    ASSERT_EQ(sent.size(), 2);
    EXPECT_EQ(sent[1].header("Authorization"), "Bearer " + newer.accessToken.toUtf8());
}

TEST_F(InterceptorRefresh, ARefusedRefreshLogsOutOnceAndBlocksProtectedRequestsUntilReset)
{
    signIn();
    // Expired access tokens force a refresh, and revoked refresh tokens make the service refuse
    // it.
    serviceTokens().expireAccessTokens();
    serviceTokens().revokeRefreshTokens();
    const auto session = newSession();

    const HTTPResponse refused = get(*session, QStringLiteral("/v1/statistics"));
    // The original request ends with its 401 after exactly one refresh attempt.
    EXPECT_EQ(refused.statusCode, 401);
    EXPECT_EQ(sim->requests(QStringLiteral("/v1/refresh")).size(), 1);
    // the refresh request's own 401 and the refused refresh may each hand over, both queued by now;
    // logout copes
    ASSERT_TRUE(waitUntil([&] { return handoffsStarted > 0 && handoffsEnded == handoffsStarted; }));
    EXPECT_GE(handoffsStarted, 1);
    EXPECT_LE(handoffsStarted, 2);
    EXPECT_EQ(handoffsEnded, handoffsStarted);
    // No logout request goes out because the stores were already emptied when the hand-off ran.
    EXPECT_TRUE(sim->requests(QStringLiteral("/v1/logout")).isEmpty()) << "the tokens were already gone";
    EXPECT_FALSE(keychainTokens());
    EXPECT_FALSE(backupTokens());

    // Cleared so the next checks see only requests made while blocked.
    sim->clearRequests();
    EXPECT_TRUE(blockedByLogout(get(*session, QStringLiteral("/v1/statistics"))));
    // Both a protected path and the refresh path fail locally and never reach the service, while
    // the unprotected auth-links path still gets 200.
    EXPECT_TRUE(blockedByLogout(get(*session, QStringLiteral("/v1/refresh"))));
    EXPECT_TRUE(sim->requests(QStringLiteral("/v1/statistics")).isEmpty());
    EXPECT_EQ(get(*session, QStringLiteral("/v1/auth-links")).statusCode, 200);

    // the next sign-in stores tokens and lifts the block
    signIn();
    // The block lifts only once the flag is reset; signing in alone is not relied on here.
    interceptor->resetLogoutFlag();
    EXPECT_EQ(get(*session, QStringLiteral("/v1/statistics")).statusCode, 200);
}

// Without signIn nothing is stored, so the 401 leads to no refresh request, one hand-off, and
// later protected requests are blocked.
TEST_F(InterceptorRefresh, ARefreshWithoutStoredTokensHandsOverToLogout)
{
    const auto session = newSession();
    EXPECT_EQ(get(*session, QStringLiteral("/v1/statistics")).statusCode, 401);
    EXPECT_TRUE(sim->requests(QStringLiteral("/v1/refresh")).isEmpty());
    EXPECT_TRUE(waitUntil([&] { return handoffsEnded == 1; }));
    EXPECT_TRUE(blockedByLogout(get(*session, QStringLiteral("/v1/statistics"))));
}

TEST_F(InterceptorRefresh, ARefreshThatFailsOtherwiseChangesNoFlagAndTheNextOneWorks)
{
    signIn();
    serviceTokens().expireAccessTokens();
    // This knob makes the service fail refreshes in a way that is not a refusal, so no hand-off
    // and no token loss may follow.
    sim->state().insert(SimKnobs::refreshUnavailable, true);
    const auto session = newSession();
    EXPECT_EQ(get(*session, QStringLiteral("/v1/statistics")).statusCode, 401);
    pumpEvents();  // a hand-off would have been queued by now
    EXPECT_EQ(handoffsStarted, 0);
    EXPECT_TRUE(keychainTokens());
    sim->state().remove(SimKnobs::refreshUnavailable);
    // Once the knob is removed the next request refreshes again and succeeds, giving two refresh
    // requests in total.
    EXPECT_EQ(get(*session, QStringLiteral("/v1/statistics")).statusCode, 200);
    EXPECT_EQ(sim->requests(QStringLiteral("/v1/refresh")).size(), 2);
}

TEST_F(InterceptorRefresh, ARequestWhoseSessionIsInvalidatedWhileItWaitsForTheRefreshIsNotRetried)
{
    // Captures the interceptor's log channel so the test can see when the second request joins the
    // pending refresh.
    LogCapture log("varnhold.interceptor");
    signIn();
    serviceTokens().expireAccessTokens();
    // the refresh stays unanswered until the other request waits for it
    sim->setFault(QStringLiteral("/v1/refresh"), FaultPlan{.action = FaultPlan::Action::Hold, .times = 1});
    const auto kept = newSession();
    const auto replaced = newSession();
    auto first = std::make_shared<Outcome<HTTPResponse>>();
    auto waiting = std::make_shared<Outcome<HTTPResponse>>();
    auto firstRunner = detail::captureOutcome(sendGet(*kept, url(QStringLiteral("/v1/statistics"))), first);
    ASSERT_TRUE(waitUntil([&] { return sim->requests(QStringLiteral("/v1/refresh")).size() == 1; }));
    auto waitingRunner = detail::captureOutcome(sendGet(*replaced, url(QStringLiteral("/v1/statistics"))), waiting);
    // The log line proves the second request is parked behind the held refresh before its session
    // is invalidated.
    ASSERT_TRUE(waitUntil([&] { return log.contains(QStringLiteral("queued while refresh in progress")); }));
    // Invalidating before release means the parked request sees an invalid session once the
    // refresh completes.
    ProfileSessionInvalidationState::shared().markInvalidated(replaced->identity());
    sim->releaseHeld();
    ASSERT_TRUE(waitUntil([&] { return first->finished && waiting->finished; }));

    EXPECT_EQ(first->value->statusCode, 200);
    EXPECT_EQ(waiting->value->statusCode, 401);
    // Three statistics requests: the kept session's first attempt and its retry, plus the replaced
    // session's single attempt, whose 401 is returned as is.
    EXPECT_EQ(sim->requests(QStringLiteral("/v1/statistics")).size(), 3);
}
