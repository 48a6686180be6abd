/*
 * Tests the two callbacks built from an auth service for use after a token refresh.
 * logoutAfterRefusedRefresh yields a task that logs out, and userNameAfterRefresh yields a
 * function that hands a new token to processToken. A recording fake with a throwing logout shows
 * that the error is swallowed. Resetting the only owning pointer shows that both callbacks do
 * nothing once the service is gone. The wired test runs the callback on the container's real auth
 * service.
 */
#include <gtest/gtest.h>
#include <stdexcept>

#include "core/auth/AuthServiceProtocol.h"
#include "core/container/RefreshCallbacks.h"
#include "tests/support/Harness.h"
#include "WiringFixture.h"

namespace {
struct Calls
{
    int logouts = 0;
    QStringList processedTokens;
};

// Records the two calls the callbacks make; its logout fails.
class FailingLogoutAuthService final : public AuthServiceProtocol
{
public:
    explicit FailingLogoutAuthService(Calls &calls) : m_calls(calls) {}
    bool isAuthorized() const override { return true; }
    std::optional<QString> userName() const override { return std::nullopt; }
    QCoro::Task<QUrl> fetchTwoFactorUrl() override { co_return QUrl(); }
    QCoro::Task<> logout() override
    {
        ++m_calls.logouts;
        // The throw comes after the count, so the count shows that logout was reached.
        throw std::runtime_error("logout failed");
        co_return;
    }
    QCoro::Task<bool> handleAuthCallback(QUrl) override { co_return false; }
    QCoro::Task<> checkAuthenticationStatus() override { co_return; }
    QCoro::Task<> syncTokens() override { co_return; }
    void processToken(const QString &accessToken) override { m_calls.processedTokens.append(accessToken); }
    void setIPMonitoringService(IPMonitoringServiceProtocol *) override {}
    void authorize() override {}
    void register_() override {}
    void authorizeWithApple() override {}
    void authorizeWithGoogle() override {}
    QCoro::Task<> presentTwoFactorAuth() override { co_return; }
    QCoro::Task<> presentReferralProgram() override { co_return; }
    QCoro::Task<> refreshToken() override { co_return; }

private:
    Calls &m_calls;
};
} // namespace

TEST(RefreshCallbacks, ARefusedRefreshLogsOutAndSwallowsTheLogoutsError)
{
    Calls calls;
    const auto authService = std::make_shared<FailingLogoutAuthService>(calls);
    const auto outcome = awaitOutcome(logoutAfterRefusedRefresh(authService)());
    EXPECT_TRUE(outcome.ok());
    EXPECT_EQ(calls.logouts, 1);
}

TEST(RefreshCallbacks, ASucceededRefreshHandsTheTokenToTheAuthService)
{
    Calls calls;
    const auto authService = std::make_shared<FailingLogoutAuthService>(calls);
    userNameAfterRefresh(authService)(QStringLiteral("token"));
    EXPECT_EQ(calls.processedTokens, QStringList{QStringLiteral("token")});
}

TEST(RefreshCallbacks, DoNothingOnceTheAuthServiceIsGone)
{
    Calls calls;
    auto authService = std::make_shared<FailingLogoutAuthService>(calls);
    const auto logout = logoutAfterRefusedRefresh(authService);
    const auto userName = userNameAfterRefresh(authService);
    authService.reset();

    // After the only shared pointer is reset, the callbacks find no service and call nothing on
    // it.
    EXPECT_TRUE(awaitOutcome(logout()).ok());
    userName(QStringLiteral("token"));
    EXPECT_EQ(calls.logouts, 0);
    EXPECT_TRUE(calls.processedTokens.isEmpty());
}

using WiredRefreshCallbacks = WiringFixture;

TEST_F(WiredRefreshCallbacks, ATokenWithoutAUserNameLeavesTheUserNameAsItWas)
{
    startContainer();
    const auto authService = resolve<AuthServiceProtocol>();
    ASSERT_TRUE(finish(authService->handleAuthCallback(signInCallback())).ok());
    ASSERT_EQ(authService->userName(), email);

    // A string that is not a token leaves the signed-in user name unchanged.
    userNameAfterRefresh(authService)(QStringLiteral("not.a.token"));

    EXPECT_EQ(authService->userName(), email);
}
