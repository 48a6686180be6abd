/*
 * Checks the profile repository: gateway choice for the IP and state calls, the rt timing header,
 * and replacing the session mid-call. It also checks that a state call is still sent when no
 * tokens are stored. Each test gets an API service on a fresh session, a manual clock, and a
 * repository over the fixture's keychain.
 */
#include <gtest/gtest.h>

#include "ClientsFixture.h"
#include "core/api/clients/profile/ProfileAPIService.h"
#include "core/api/clients/profile/ProfileRepository.h"
#include "core/api/session/ProfileSessionInvalidationState.h"
#include "core/model/APIError.h"
#include "tests/support/Harness.h"
#include "tests/support/ManualClock.h"

namespace {

class ProfileTest : public ClientsFixture
{
public:
    void SetUp() override
    {
        ClientsFixture::SetUp();
        api = std::make_unique<ProfileAPIService>(newSession(), gateway, clock);
        repository = std::make_unique<ProfileRepository>(*api, keychain);
    }
    ManualClock clock{QDateTime(QDate(2026, 5, 1), QTime(14, 0, 0, 500))};
    std::unique_ptr<ProfileAPIService> api;
    std::unique_ptr<ProfileRepository> repository;
};

} // namespace

TEST_F(ProfileTest, MyIPStaysOnTheDefaultGatewayWhileStateFollowsTheCurrentOne)
{
    // The current gateway moves to 1 while the default stays 0, which separates the two calls.
    gateway.base = gatewayBase(1);
    const auto ip = awaitOutcome(repository->fetchMyIP());
    const auto state = awaitOutcome(repository->fetchState());
    ASSERT_TRUE(ip.ok());
    ASSERT_TRUE(state.ok());
    EXPECT_EQ(*ip.value, QStringLiteral("198.51.100.23"));
    EXPECT_EQ(state.value->ip, QStringLiteral("198.51.100.23"));
    EXPECT_EQ(onlyRequest(QStringLiteral("/v1/my-ip")).gateway, 0);
    EXPECT_EQ(onlyRequest(QStringLiteral("/v1/state")).gateway, 1);
    // rt shows the manual clock's time with milliseconds: 14:00:00 and 500 ms give 14:00:00.500.
    EXPECT_EQ(onlyRequest(QStringLiteral("/v1/state")).header("rt"),
              QByteArray("14:00:00.500"));
}

TEST_F(ProfileTest, ReplacingTheSessionCancelsItsCallsAndRecordsIt)
{
    const quint64 first = api->sessionIdentity();
    api->invalidateConnectionsForIPCheck(); // no recreator yet: nothing changes
    EXPECT_EQ(api->sessionIdentity(), first);
    EXPECT_FALSE(ProfileSessionInvalidationState::shared().wasInvalidated(first));

    // From here on, each invalidation builds a replacement session through the fixture and marks
    // the old identity as invalidated.
    api->setSessionRecreator([this] { return newSession(); });
    // The first my-ip request is left unanswered, so it is still in flight when the session is
    // replaced.
    sim->setFault(QStringLiteral("/v1/my-ip"), FaultPlan{.action = FaultPlan::Action::NeverAnswer, .times = 1});
    auto pending = repository->fetchMyIP();
    ASSERT_TRUE(waitUntil([&] { return !sim->requests(QStringLiteral("/v1/my-ip")).isEmpty(); }));
    repository->invalidateConnectionsForIPCheck();
    const quint64 second = api->sessionIdentity();
    // A second invalidation shows that both replaced identities are recorded while the newest one
    // is not.
    api->invalidateConnectionsForIPCheck();

    const auto cancelled = awaitOutcome(std::move(pending));
    ASSERT_TRUE(cancelled.errorAs<HTTPClientError>());
    EXPECT_EQ(cancelled.errorAs<HTTPClientError>()->kind(), HTTPClientError::Kind::explicitlyCancelled);
    EXPECT_TRUE(ProfileSessionInvalidationState::shared().wasInvalidated(first));
    EXPECT_TRUE(ProfileSessionInvalidationState::shared().wasInvalidated(second));
    EXPECT_FALSE(ProfileSessionInvalidationState::shared().wasInvalidated(api->sessionIdentity()));
    // Cancellation through invalidation must not go through the interceptor's retry path, and the
    // call afterwards succeeds on the new session.
    EXPECT_EQ(interceptor->retriesAsked, 0);
    EXPECT_TRUE(awaitOutcome(repository->fetchMyIP()).ok());
}

TEST_F(ProfileTest, WithoutStoredTokensTheRequestStillGoesOut)
{
    keychain.tokens.reset();
    interceptor->accessToken.clear();
    const auto state = awaitOutcome(repository->fetchState());
    ASSERT_TRUE(state.errorAs<APIError>());
    EXPECT_FALSE(onlyRequest(QStringLiteral("/v1/state")).hasHeader("Authorization"));
}
