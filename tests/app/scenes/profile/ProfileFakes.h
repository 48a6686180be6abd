/*
 * Test doubles for the profile scene's three services: an auth service whose sign-in flag, user
 * name and page openings a test sets directly, an account state service whose stored members
 * default to the real service's layout, and a statistics repository that answers on an injected
 * clock. The setters emit the matching change signals, while assigning the public fields does not,
 * so each test chooses whether the view model hears about a change. Calls that matter to the
 * profile are recorded by name so tests can compare them in order.
 */
#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <chrono>
#include <functional>
#include <memory>
#include <stdexcept>

#include "core/account/StateServiceProtocol.h"
#include "core/api/clients/profile/ProfileRepository.h"
#include "core/auth/AuthServiceProtocol.h"
#include "foundation/clock/Clock.h"
#include "tests/support/doubles/CallRecorder.h"

// A sign-in state, a user name and the private pages, each of which can be made to fail.
class ProfileAuthService final : public AuthServiceProtocol, public CallRecorder
{
public:
    bool isAuthorized() const override { return authorized; }
    std::optional<QString> userName() const override { return name; }
    QCoro::Task<QUrl> fetchTwoFactorUrl() override { co_return QUrl(); }
    // Records the call, then drops the sign-in flag with its signal before any failure is thrown,
    // so even a failing logout leaves the service signed out and observers notified.
    QCoro::Task<> logout() override
    {
        record(QStringLiteral("logout"));
        setAuthorized(false);
        if (logoutFails)
            throw std::runtime_error("the service refused the logout");
        co_return;
    }
    QCoro::Task<bool> handleAuthCallback(QUrl) override { co_return false; }
    QCoro::Task<> checkAuthenticationStatus() override { co_return; }
    QCoro::Task<> syncTokens() override { co_return; }
    void processToken(const QString &) override {}
    void setIPMonitoringService(IPMonitoringServiceProtocol *) override {}
    void authorize() override { record(QStringLiteral("authorize")); }
    void register_() override { record(QStringLiteral("register")); }
    void authorizeWithApple() override {}
    void authorizeWithGoogle() override {}
    QCoro::Task<> presentTwoFactorAuth() override
    {
        record(QStringLiteral("presentTwoFactorAuth"));
        // A non-empty pageError turns the opening into a thrown error carrying that text;
        // presentReferralProgram below fails the same way from the same field.
        if (!pageError.isEmpty())
            throw std::runtime_error(pageError.toStdString());
        co_return;
    }
    QCoro::Task<> presentReferralProgram() override
    {
        record(QStringLiteral("presentReferralProgram"));
        if (!pageError.isEmpty())
            throw std::runtime_error(pageError.toStdString());
        co_return;
    }
    QCoro::Task<> refreshToken() override { co_return; }

    // Unlike assigning the field, this emits isAuthorizedChanged, which is what the view model
    // reacts to.
    void setAuthorized(bool value)
    {
        authorized = value;
        emit isAuthorizedChanged(value);
    }

    bool authorized = false;
    std::optional<QString> name;
    QString pageError;  // empty: the pages open
    bool logoutFails = false;
};

// The account state as the real service keeps it: its stored members in declaration order, the
// two subjects among them.
class ProfileStateService final : public StateServiceProtocol
{
public:
    std::optional<QString> currentIP() const override { return std::nullopt; }
    QString referralLink() const override { return m_link; }
    bool twoFactorEnabled() const override { return m_twoFactor; }
    bool isTestUser() const override { return false; }
    // Returns the test's list when members is set; otherwise a fixed list where only
    // referralLinkSubject and twoFactorEnabledSubject follow the link and flag held here, and the
    // other entries never change.
    QList<StateMember> storedMembers() const override
    {
        if (members)
            return *members;
        return {{QStringLiteral("isRefreshing"), false},
                {QStringLiteral("lastMenuNavigationStateRefreshAt"), QVariant()},
                {QStringLiteral("currentIPSubject"), QStringLiteral("203.0.113.7")},
                {QStringLiteral("referralLinkSubject"), m_link},
                {QStringLiteral("twoFactorEnabledSubject"), m_twoFactor},
                {QStringLiteral("isTestUserSubject"), false}};
    }
    QCoro::Task<> handleAppActivation() override { co_return; }
    QCoro::Task<> refreshState() override
    {
        // Counts each refresh so tests can tell whether a sign-in or an appearance triggered one.
        ++refreshes;
        co_return;
    }
    QCoro::Task<> refreshMyIPThrottledForTabNavigation() override { co_return; }
    QCoro::Task<> refreshStateOnAppBecameActive() override { co_return; }

    void setLink(const QString &link)
    {
        m_link = link;
        emit referralLinkChanged(link);
    }
    void setTwoFactor(bool enabled)
    {
        m_twoFactor = enabled;
        emit twoFactorEnabledChanged(enabled);
    }

    int refreshes = 0;
    // set: stored members of the test's own instead of the real service's
    std::optional<QList<StateMember>> members;

private:
    QString m_link;
    bool m_twoFactor = false;
};

// The week's statistics, answered after `delay` on the clock, or a failure.
class ProfileStatisticsRepository final : public StatisticsRepositoryProtocol
{
public:
    explicit ProfileStatisticsRepository(Clock &clock) : m_clock(clock) {}

    QCoro::Task<StatisticsModel> fetchStatistics() override
    {
        ++fetches;
        // Both the answer and the failure are captured before the wait, so a reply keeps what was
        // set when it was asked for, even if the test changes week or fails during the delay.
        const StatisticsModel answer = week;
        const bool failing = fails;
        // With no delay the reply completes without touching the clock; otherwise it resumes only
        // once the test advances the clock by delay.
        if (delay.count() > 0)
            co_await m_clock.sleep(delay);
        // The failure is raised after the wait, so it arrives when an answer would have.
        if (failing)
            throw std::runtime_error("statistics unavailable");
        co_return answer;
    }

    StatisticsModel week;
    bool fails = false;
    std::chrono::milliseconds delay{0};
    int fetches = 0;

private:
    // Held by reference, so the clock must outlive the repository.
    Clock &m_clock;
};
