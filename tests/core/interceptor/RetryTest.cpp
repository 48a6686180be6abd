/*
 * Tests the interceptor's retries and gateway switches against the local service. The fixture puts
 * the interceptor's retry delays on a ManualClock and signs in before each test, so a test can
 * count pending delay timers and move time exactly while attempt timeouts run on the real clock.
 * Timeouts are retried three times 500ms apart, but not on /v1/my-ip, not after a server error and
 * not for an invalidated session. An unanswered or refused gateway is dropped through
 * SwitchingGatewayService and the request resent at once to the next. Falling back to the default
 * gateway ends the switching, and an HTTP error on connect keeps the gateway.
 */
#include <gtest/gtest.h>

#include "ClientStackFixture.h"
#include "core/api/session/ProfileSessionInvalidationState.h"
#include "tests/support/ManualClock.h"

namespace {

// Retry delays on a clock the test moves; attempts time out on the real one. An attempt that must
// time out gets a second: on a loaded machine the local service may not read a request within less
// before the client gives up on it, and then never counts it.
constexpr auto unansweredAttempt = std::chrono::seconds(1);

class InterceptorRetry : public ClientStackFixture
{
public:
    // Set in the constructor because the fixture builds the interceptor with this clock during
    // SetUp.
    InterceptorRetry() { interceptorClock = &clock; }
    void SetUp() override
    {
        ClientStackFixture::SetUp();
        signIn();
    }

    // tasks keeps the started request running; the returned outcome is filled when it finishes.
    std::shared_ptr<Outcome<HTTPResponse>> start(APISession &session, const QString &path)
    {
        return tasks.start(session.send(APIRequest{url(path)}));
    }
    // Counts recorded requests on the path now, without waiting, unlike receives.
    int received(const QString &path) const { return int(sim->requests(path).size()); }
    // The local service counts a request once it has read it, which may come after the client's time-out.
    bool receives(const QString &path, int count) const
    {
        return waitUntil([&] { return received(path) == count; });
    }

    ManualClock clock;
    RunningTasks tasks;
};

} // namespace

TEST_F(InterceptorRetry, ATimeOutIsRetriedThreeTimesHalfASecondApart)
{
    const QString path = QStringLiteral("/v1/statistics");
    sim->setFault(path, FaultPlan{.action = FaultPlan::Action::NeverAnswer});
    const auto session = newSession(unansweredAttempt);
    const auto outcome = start(*session, path);
    // Each round: one delay timer pending and attempt requests seen; at 499ms the timer still
    // waits and nothing new arrived; the last 1ms fires it and request attempt+1 arrives. For
    // attempt 1 that is 1 request, still 1 after 499ms, then 2.
    for (int attempt = 1; attempt <= 3; ++attempt) {
        SCOPED_TRACE(attempt);
        ASSERT_TRUE(waitUntil([&] { return clock.activeTimers() == 1; }));
        EXPECT_TRUE(receives(path, attempt));
        clock.advance(499ms);
        EXPECT_EQ(clock.activeTimers(), 1) << "retried before the delay";
        EXPECT_EQ(received(path), attempt);
        clock.advance(1ms);
        ASSERT_TRUE(waitUntil([&] { return received(path) == attempt + 1; }));
    }
    ASSERT_TRUE(waitUntil([&] { return outcome->finished; }));
    // Four requests in all, the first plus three retries, and the final error is the timeout
    // itself.
    EXPECT_TRUE(receives(path, 4));
    EXPECT_EQ(clock.activeTimers(), 0);
    ASSERT_TRUE(outcome->value->error);
    EXPECT_EQ(outcome->value->error->transportError(), TransportError::timedOut);
}

TEST_F(InterceptorRetry, ATimeOutOfThePublicAddressCheckIsNotRetried)
{
    const QString path = QStringLiteral("/v1/my-ip");
    sim->setFault(path, FaultPlan{.action = FaultPlan::Action::NeverAnswer});
    const auto session = newSession(unansweredAttempt);
    const auto outcome = start(*session, path);
    ASSERT_TRUE(waitUntil([&] { return outcome->finished; }));
    // One attempt and no delay timer: the public address check gives up on its first timeout.
    EXPECT_TRUE(receives(path, 1));
    EXPECT_EQ(clock.activeTimers(), 0);
}

TEST_F(InterceptorRetry, AServerErrorIsNotRetried)
{
    const QString path = QStringLiteral("/v1/statistics");
    sim->setFault(path, FaultPlan{.status = 500});
    const auto session = newSession();
    // The 500 reaches the caller after a single request.
    EXPECT_EQ(get(*session, path).statusCode, 500);
    EXPECT_EQ(received(path), 1);
}

TEST_F(InterceptorRetry, AnInvalidatedSessionIsNeverRetried)
{
    const QString path = QStringLiteral("/v1/statistics");
    sim->setFault(path, FaultPlan{.action = FaultPlan::Action::NeverAnswer});
    const auto invalidated = newSession(unansweredAttempt);
    // Invalidated before sending, so the first timeout ends the request with no retry timer.
    ProfileSessionInvalidationState::shared().markInvalidated(invalidated->identity());
    const auto outcome = start(*invalidated, path);
    ASSERT_TRUE(waitUntil([&] { return outcome->finished; }));
    EXPECT_TRUE(receives(path, 1));
    EXPECT_EQ(clock.activeTimers(), 0);

    // invalidated while its retry waits out the delay
    sim->clearRequests();
    const auto replaced = newSession(unansweredAttempt);
    const auto waiting = start(*replaced, path);
    ASSERT_TRUE(waitUntil([&] { return clock.activeTimers() == 1; }));
    // This session is invalidated while its retry delay is pending; advancing past the delay must
    // not resend.
    ProfileSessionInvalidationState::shared().markInvalidated(replaced->identity());
    clock.advance(500ms);
    ASSERT_TRUE(waitUntil([&] { return waiting->finished; }));
    EXPECT_TRUE(receives(path, 1));
    EXPECT_EQ(clock.activeTimers(), 0) << "no second retry";
}

namespace {

struct SwitchCase
{
    const char *name;
    bool refused; // the gateway refuses connections; else it takes the request and never answers
    const char *path;
    bool capitals = false; // the gateways' names spell scheme and host in capitals
};

class InterceptorGatewaySwitch : public InterceptorRetry, public testing::WithParamInterface<SwitchCase>
{
};

} // namespace

TEST_P(InterceptorGatewaySwitch, AnUnansweredRequestDropsTheGatewayAndTheNextRequestGoesToTheNextOne)
{
    // With capitals, both the list and the current base are upper-cased, so request URLs are built
    // on capitalised bases.
    const auto &[name, refused, path, capitals] = GetParam();
    const QString requestPath = QLatin1String(path);
    if (capitals) {
        gateways.listed = {gatewayBase(0).toUpper(), gatewayBase(1).toUpper()};
        gateways.current = gateways.listed.first();
    }
    // Captured before the request, since dropping the current gateway changes the list.
    const QString next = gateways.listed.at(1);
    // Either gateway 0 refuses all connections, or only the first request on the path goes
    // unanswered so the resend to gateway 1 is answered.
    if (refused)
        sim->stopGateway(0);
    else
        sim->setFault(requestPath, FaultPlan{.action = FaultPlan::Action::NeverAnswer, .times = 1});
    // A short 300ms attempt timeout keeps the unanswered case quick.
    const auto session = newSession(300ms);
    const auto outcome = start(*session, requestPath);
    ASSERT_TRUE(waitUntil([&] { return outcome->finished; }));

    EXPECT_EQ(gateways.current, next);
    EXPECT_EQ(outcome->value->statusCode, 200) << (outcome->value->error ? outcome->value->error->what() : "");
    const auto sent = sim->requests(requestPath);
    ASSERT_FALSE(sent.isEmpty());
    EXPECT_EQ(sent.last().gateway, 1) << "the retry follows the switch";
    EXPECT_EQ(clock.activeTimers(), 0) << "a switch is retried at once";

    sim->clearRequests();
    get(*session, QStringLiteral("/v1/statistics"));
    EXPECT_EQ(sim->requests(QStringLiteral("/v1/statistics")).value(0).gateway, 1);
}

INSTANTIATE_TEST_SUITE_P(Interceptor, InterceptorGatewaySwitch, testing::Values(
    SwitchCase{"stateUnanswered", false, "/v1/state"},
    SwitchCase{"stateRefused", true, "/v1/state"},
    SwitchCase{"gatewayInCapitals", true, "/v1/state", true}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(InterceptorRetry, AConnectSentToAnotherGatewayIsResentUnchanged)
{
    // the location's best gateway is the second; the current one is the first
    gateways.listed = {gatewayBase(0), gatewayBase(2), gatewayBase(1)};
    // The default is unreachable, so any fallback to it could not reach the local service.
    gateways.defaultURL = QStringLiteral("https://default.invalid");
    const QString connectPath = QStringLiteral("/v1/connect");
    sim->setFault(connectPath, FaultPlan{.action = FaultPlan::Action::NeverAnswer, .times = 1});
    const auto session = newSession(300ms);
    APIRequest connect{gatewayBase(1) + connectPath, HttpMethod::post,
                       {{QStringLiteral("Content-Type"), QStringLiteral("application/json")}}, QByteArray("{}")};
    const auto outcome = tasks.start(session->send(std::move(connect)));
    ASSERT_TRUE(waitUntil([&] { return outcome->finished; }));

    // Dropping the current first gateway from [0, 2, 1] makes gatewayBase(2) current, while both
    // connect attempts still go to gateway 1 as addressed.
    EXPECT_EQ(gateways.current, gatewayBase(2));
    const auto sent = sim->requests(connectPath);
    ASSERT_EQ(sent.size(), 2);
    EXPECT_EQ(sent[0].gateway, 1);
    EXPECT_EQ(sent[1].gateway, 1);
}

TEST_F(InterceptorRetry, NoSwitchIsRetriedWhenTheDefaultGatewayBecomesCurrent)
{
    // Only gateway 0 is listed and it is stopped, so dropping it empties the list and the default
    // becomes current.
    gateways.listed = {gatewayBase(0)};
    const QString path = QStringLiteral("/v1/state");
    sim->stopGateway(0);
    const auto session = newSession(300ms);
    const auto outcome = start(*session, path);
    ASSERT_TRUE(waitUntil([&] { return outcome->finished; }));
    EXPECT_EQ(gateways.current, gateways.defaultURL);
    ASSERT_TRUE(outcome->value->error);
    // Nothing was recorded because the stopped gateway read no request, and no retry went to the
    // default.
    EXPECT_TRUE(sim->requests(path).isEmpty());
}

TEST_F(InterceptorRetry, AnHttpErrorOnConnectKeepsTheGateway)
{
    const QString connectPath = QStringLiteral("/v1/connect");
    sim->setFault(connectPath, FaultPlan{.status = 502});
    const auto session = newSession();
    EXPECT_EQ(post(*session, connectPath).statusCode, 502);
    // A 502 on connect is returned after one request, and the current gateway stays
    // gatewayBase(0).
    EXPECT_EQ(gateways.current, gatewayBase(0));
    EXPECT_EQ(received(connectPath), 1);
}
