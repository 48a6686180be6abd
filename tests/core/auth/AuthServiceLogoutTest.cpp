/*
 * Tests how AuthService logs out. The VPN is disconnected after settings are reset and before
 * sign-out, and the socket is disconnected after sign-out and before the logout request. Stored
 * secrets are deleted whether that request succeeds or fails. A logout asked for during another
 * joins it, a socket logout message starts one, and a logout that throws does not block later
 * ones. Refreshes racing a logout neither sign the user in again nor send a refresh request. Each
 * test starts from signInFully, which stores tokens, a VPN password, two settings flags and cached
 * sign-in links, then builds the service.
 */
#include <gtest/gtest.h>
#include <stdexcept>

#include "AuthServiceFixture.h"

namespace {

struct LogoutCase
{
    const char *name;
    std::optional<int> logoutStatus; // none: the service answers normally
};

// A signed-in user with a VPN password, cached sign-in links and a setting the reset covers.
class AuthServiceLogoutTest : public AuthServiceFixture
{
protected:
    // The access token is handed to processToken once the service exists, and the links are
    // fetched so the test can see logout clear that cache.
    SimTokens::TokenSet signInFully()
    {
        const SimTokens::TokenSet set = signIn();
        EXPECT_TRUE(awaitOutcome(keychain->saveVPNPassword(QStringLiteral("secret"))).ok());
        settings->setIsAuthorized(true);
        settings->setIsAutoConnect(true);
        makeAuthService();
        auth->processToken(set.accessToken);
        EXPECT_TRUE(awaitOutcome(authRepository->fetchAuthLinks()).ok());
        return set;
    }

    // The keychain cache is cleared before the VPN password is read, so that read is not answered
    // from the cache.
    void expectEverythingDeleted()
    {
        EXPECT_FALSE(keychainTokens());
        keychain->clearCache();
        EXPECT_FALSE(awaitOutcome(keychain->getVPNPassword()).value.value_or(std::nullopt));
        EXPECT_FALSE(QFile::exists(backup->filePath()));
    }
};

class LogoutOrder : public AuthServiceLogoutTest, public testing::WithParamInterface<LogoutCase>
{
};

struct LateRefreshCase
{
    const char *name;
    bool byInterceptor; // for a request that met a 401; else the auth service's own refresh
};

class LateRefresh : public AuthServiceLogoutTest, public testing::WithParamInterface<LateRefreshCase>
{
protected:
    // In the interceptor case a single 401 on a statistics request from a new session sets off the
    // refresh; otherwise the service refreshes directly. Either way the coroutine ends when that
    // path finishes.
    QCoro::Task<> startRefresh()
    {
        if (!GetParam().byInterceptor) {
            co_await auth->refreshToken();
            co_return;
        }
        const QString path = QStringLiteral("/v1/statistics");
        sim->setFault(path, FaultPlan{.status = 401, .times = 1});
        const auto session = newSession();
        APIRequest request{url(path)}; // not a temporary inside the co_await: g++ 12 mishandles those
        co_await session->send(std::move(request));
    }
};

} // namespace

TEST_P(LogoutOrder, ResetsDisconnectsSignsOutCallsTheServiceThenAlwaysDeletes)
{
    const SimTokens::TokenSet set = signInFully();
    if (GetParam().logoutStatus)
        sim->setFault(QStringLiteral("/v1/logout"), FaultPlan{.status = GetParam().logoutStatus});
    // The callbacks run when each double is called, so they check the state at that moment. When
    // the VPN disconnects, auto-connect is already reset and the user is still signed in. When the
    // socket disconnects, the user is signed out, no logout request has gone out and the backup
    // still holds tokens.
    vpn.onCall = [this](const QString &) {
        EXPECT_FALSE(settings->isAutoConnect()) << "settings reset first";
        EXPECT_TRUE(auth->isAuthorized()) << "signed out only once the VPN is down";
    };
    socket.onCall = [this](const QString &) {
        EXPECT_FALSE(auth->isAuthorized());
        EXPECT_TRUE(sim->requests(QStringLiteral("/v1/logout")).isEmpty());
        EXPECT_TRUE(backup->getTokens());
    };
    QSignalSpy authorized(auth.get(), &AuthServiceProtocol::isAuthorizedChanged);

    logout();

    // Exactly two recorded steps, VPN before socket, and one VPN disconnect whose reason is a
    // logout.
    EXPECT_EQ(steps, QStringList({QStringLiteral("vpn disconnect"), QStringLiteral("socket disconnect")}));
    ASSERT_EQ(vpn.disconnectReasons.size(), 1);
    EXPECT_TRUE(vpn.disconnectReasons.first().isLogout());
    // Only the sign-out is published as an authorization change.
    EXPECT_EQ(authorized.size(), 1);
    EXPECT_FALSE(settings->isAuthorized());
    EXPECT_FALSE(authRepository->cachedAuthLinks());
    const auto sent = sim->requests(QStringLiteral("/v1/logout"));
    ASSERT_FALSE(sent.isEmpty());
    // In both cases the request carries the token from signIn, and deletion follows.
    EXPECT_EQ(sent.first().header("Authorization"), "Bearer " + set.accessToken.toUtf8());
    expectEverythingDeleted();
    EXPECT_EQ(auth->userName(), set.email) << "logout keeps the user name";
}

// In the requestFails case the logout endpoint answers 500; the same assertions apply, so clean-up
// does not depend on the reply.
INSTANTIATE_TEST_SUITE_P(AuthService, LogoutOrder, testing::Values(
    LogoutCase{"requestSucceeds", std::nullopt},
    LogoutCase{"requestFails", 500}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(AuthServiceLogoutTest, ALogoutAskedForWhileOneRunsJoinsIt)
{
    signInFully();
    // The 200 ms delay keeps the first logout in flight while the second is asked for.
    sim->setFault(QStringLiteral("/v1/logout"), FaultPlan{.delay = 200ms});
    QSignalSpy authorized(auth.get(), &AuthServiceProtocol::isAuthorizedChanged);
    auto first = std::make_shared<Outcome<void>>();
    auto second = std::make_shared<Outcome<void>>();
    // Both runs start before either is awaited; the second must bring no extra VPN disconnect and
    // no second logout request.
    auto firstRun = detail::captureOutcome(auth->logout(), first);
    auto secondRun = detail::captureOutcome(auth->logout(), second);
    ASSERT_TRUE(waitUntil([&] { return second->finished; }));
    EXPECT_TRUE(first->finished) << "the joined logout ends with the one it joined";
    EXPECT_TRUE(second->ok());
    EXPECT_EQ(vpn.disconnectReasons.size(), 1);
    EXPECT_EQ(sim->requests(QStringLiteral("/v1/logout")).size(), 1);

    // With nothing stored, a third logout still disconnects the VPN (count 2). It sends no
    // request, publishes no authorization change and does not disconnect the socket again.
    logout(); // nothing stored any more: no request, completes normally
    EXPECT_EQ(sim->requests(QStringLiteral("/v1/logout")).size(), 1);
    EXPECT_EQ(vpn.disconnectReasons.size(), 2);
    EXPECT_EQ(authorized.size(), 1);
    EXPECT_EQ(socket.calls.count(QStringLiteral("disconnect")), 1);
}

TEST_F(AuthServiceLogoutTest, TheSocketsLogoutMessageLogsOut)
{
    signInFully();
    socket.receiveLogoutMessage();
    // The backup file disappearing marks the end of the logout the message started, and that
    // logout also sends one request.
    ASSERT_TRUE(waitUntil([this] { return !QFile::exists(backup->filePath()); }));
    EXPECT_FALSE(auth->isAuthorized());
    EXPECT_EQ(sim->requests(QStringLiteral("/v1/logout")).size(), 1);
}

TEST_F(AuthServiceLogoutTest, ALogoutThatThrowsLeavesLaterLogoutsFree)
{
    signInFully();
    // The VPN double throws, so the first logout fails. The later one gets a 2 s limit, which it
    // would exceed if it waited on the failed run.
    vpn.onCall = [](const QString &) { throw std::runtime_error("the tunnel service is gone"); };
    EXPECT_FALSE(awaitOutcome(auth->logout()).ok());

    vpn.onCall = nullptr;
    const auto again = awaitOutcome(auth->logout(), 2s);
    ASSERT_TRUE(again.ok()) << "a later logout must not wait for the one that threw";
    EXPECT_FALSE(auth->isAuthorized());
    expectEverythingDeleted();
}

TEST_P(LateRefresh, ARefreshReplyArrivingDuringLogoutIsDropped)
{
    const SimTokens::TokenSet set = signInFully();
    // The 300 ms delay on one refresh lets the logout start after the refresh request is sent and
    // before its reply arrives.
    sim->setFault(QStringLiteral("/v1/refresh"), FaultPlan{.delay = 300ms, .times = 1});
    QSignalSpy authorized(auth.get(), &AuthServiceProtocol::isAuthorizedChanged);
    auto refreshed = std::make_shared<Outcome<void>>();
    auto loggedOut = std::make_shared<Outcome<void>>();
    auto refreshRun = detail::captureOutcome(startRefresh(), refreshed);
    ASSERT_TRUE(waitUntil([this] { return !sim->requests(QStringLiteral("/v1/refresh")).isEmpty(); }));
    auto logoutRun = detail::captureOutcome(auth->logout(), loggedOut);
    ASSERT_TRUE(waitUntil([&] { return refreshed->finished && loggedOut->finished; }));

    EXPECT_FALSE(auth->isAuthorized());
    EXPECT_FALSE(settings->isAuthorized());
    EXPECT_EQ(authorized.size(), 1) << "never signed in again";
    // The late reply must not reach the scheduler, and no second authorization change may be
    // published.
    EXPECT_EQ(scheduler.calls.size(), 0);
    expectEverythingDeleted();
    const auto sent = sim->requests(QStringLiteral("/v1/logout"));
    ASSERT_EQ(sent.size(), 1);
    // A bearer other than the signIn token shows the logout used the token the refresh returned.
    EXPECT_NE(sent.first().header("Authorization"), "Bearer " + set.accessToken.toUtf8())
        << "the logout revokes the refreshed token";

    EXPECT_TRUE(awaitOutcome(auth->refreshToken()).ok());
    EXPECT_FALSE(auth->isAuthorized()) << "nothing stored to refresh with";
}

INSTANTIATE_TEST_SUITE_P(AuthService, LateRefresh, testing::Values(
    LateRefreshCase{"authService", false},
    LateRefreshCase{"interceptor", true}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(AuthServiceLogoutTest, ARefreshAskedForWhileALogoutRunsSendsNothing)
{
    signInFully();
    // The 100 ms delay keeps the logout in flight while the 401 below arrives.
    sim->setFault(QStringLiteral("/v1/logout"), FaultPlan{.delay = 100ms});
    // a reply this late would land after the clean-up
    sim->setFault(QStringLiteral("/v1/refresh"), FaultPlan{.delay = 400ms});
    RunningTasks running;
    const auto loggedOut = running.start(auth->logout());
    ASSERT_TRUE(waitUntil([this] { return !sim->requests(QStringLiteral("/v1/logout")).isEmpty(); }));

    // One 401 on statistics during the logout; the caller gets the 401 back rather than a refresh
    // and a retry.
    sim->setFault(QStringLiteral("/v1/statistics"), FaultPlan{.status = 401, .times = 1});
    const auto session = newSession();
    EXPECT_EQ(get(*session, QStringLiteral("/v1/statistics")).statusCode, 401);
    ASSERT_TRUE(waitUntil([&] { return loggedOut->finished; }));

    // a refresh would have been sent before the 401 was returned
    EXPECT_TRUE(sim->requests(QStringLiteral("/v1/refresh")).isEmpty());
    expectEverythingDeleted();
}
