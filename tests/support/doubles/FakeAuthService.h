#pragma once

#include "core/auth/AuthServiceProtocol.h"

// A signed-in flag and user name set by the test, the web pages asked for and a count of token
// refreshes; the rest does nothing.
class FakeAuthService final : public AuthServiceProtocol
{
public:
    explicit FakeAuthService(bool authorized = true) : m_authorized(authorized) {}

    void setAuthorized(bool authorized)
    {
        m_authorized = authorized;
        emit isAuthorizedChanged(authorized);
    }

    void setUserName(std::optional<QString> userName) { m_userName = std::move(userName); }

    bool isAuthorized() const override { return m_authorized; }
    std::optional<QString> userName() const override { return m_userName; }
    QCoro::Task<QUrl> fetchTwoFactorUrl() override { co_return QUrl(); }
    QCoro::Task<> logout() override
    {
        setAuthorized(false);
        co_return;
    }
    QCoro::Task<bool> handleAuthCallback(QUrl) override { co_return false; }
    QCoro::Task<> checkAuthenticationStatus() override { co_return; }
    QCoro::Task<> syncTokens() override { co_return; }
    void processToken(const QString &) override {}
    void setIPMonitoringService(IPMonitoringServiceProtocol *) override {}
    void authorize() override { ++authorizeCalls; }
    void register_() override { ++registerCalls; }
    void authorizeWithApple() override {}
    void authorizeWithGoogle() override {}
    QCoro::Task<> presentTwoFactorAuth() override { co_return; }
    QCoro::Task<> presentReferralProgram() override { co_return; }
    QCoro::Task<> refreshToken() override
    {
        ++refreshes;
        co_return;
    }

    // the web sign-in and account creation pages asked for, and the token refreshes
    int authorizeCalls = 0;
    int registerCalls = 0;
    int refreshes = 0;

private:
    bool m_authorized;
    std::optional<QString> m_userName;
};
