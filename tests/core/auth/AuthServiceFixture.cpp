/*
 * Builds the auth service test setup on top of the client stack fixture. SetUp adds settings
 * stored in an INI file under the fixture home and a debug logger on the system clock.
 * makeAuthService wires a service to these and to the fixture's doubles. Helpers run a logout,
 * count logged auth errors and form app callback URLs.
 */
#include "AuthServiceFixture.h"

#include <QSettings>
#include <algorithm>

void AuthServiceFixture::SetUp()
{
    ClientStackFixture::SetUp();
    settings = std::make_unique<UserDefaultsStorage>(
        std::make_unique<QSettings>(home->file(QStringLiteral("settings.ini")), QSettings::IniFormat));
    logger = std::make_unique<VPNDebugLogger>(Clock::system());
}

void AuthServiceFixture::TearDown()
{
    pumpEvents();  // what the test's last step queued
    // The service is destroyed after the queued events have run and before the base fixture tears
    // down the stack it was built over.
    auth.reset();
    ClientStackFixture::TearDown();
}

void AuthServiceFixture::makeAuthService()
{
    auth = std::make_unique<AuthService>(*authRepository, *tokenRepository, *settings, socket, jwt, *keychain, *backup,
                                         vpn, browser, *logger);
    // The scheduler and interceptor are attached after construction, so nothing the constructor
    // does can reach them.
    auth->setTokenRefreshScheduler(&scheduler);
    auth->setAuthInterceptor(interceptor.get());
}

void AuthServiceFixture::logout()
{
    ASSERT_TRUE(awaitOutcome(auth->logout()).ok());
}

int AuthServiceFixture::loggedEvents(const QString &message) const
{
    pumpEvents(); // the logger appends on a queued call
    // Counts only authError events whose message matches exactly; other event types with the same
    // text are ignored.
    return std::count_if(logger->events().cbegin(), logger->events().cend(),
                         [&](const DebugEvent &event) {
                             return event.type == DebugEvent::EventType::authError && event.message == message;
                         });
}

QUrl AuthServiceFixture::callback(const QString &query) const
{
    // StrictMode makes QUrl reject malformed input instead of correcting it, so callback tests see
    // the query exactly as written.
    return QUrl(QStringLiteral("varnhold://login?") + query, QUrl::StrictMode);
}
