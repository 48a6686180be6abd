/*
 * Checks how the web sign-in controller rules on each navigation. A URL counts as a finished
 * sign-in when its scheme is varnhold in any case or https to any host, its first status parameter
 * is exactly done and exchange_token has a value. Such a navigation is cancelled, its token goes
 * to onLoginSuccess, and the window is hidden only on a later event-loop turn. Every other URL is
 * allowed and leaves the window open. The token callback must see the window still visible.
 */
#include <QWindow>
#include <gtest/gtest.h>
#include <optional>

#include "app/weblogin/WebLoginWindowController.h"
#include "tests/support/Harness.h"

using namespace Qt::StringLiterals;

namespace {
struct PolicyCase
{
    const char *name;
    const char *url;
    std::optional<QString> token;  // none: the navigation loads
};

class WebLoginPolicy : public testing::TestWithParam<PolicyCase>
{};
} // namespace

TEST_P(WebLoginPolicy, CatchesOnlyTheFinishedSignIn)
{
    const PolicyCase &c = GetParam();
    QWindow window;
    window.show();
    WebLoginWindowController controller(&window);
    QStringList tokens;
    bool closedBeforeAnswer = false;
    // Records the token and whether the window was already hidden when the token arrived; the case
    // passes only if the token came first.
    controller.onLoginSuccess = [&](const QString &token) {
        tokens.append(token);
        closedBeforeAnswer = !window.isVisible();
    };
    // Parsed in strict mode; the empty case gives an empty URL, which must simply be allowed.
    const auto policy = controller.decidePolicyFor(QUrl(QString::fromUtf8(c.url), QUrl::StrictMode));
    EXPECT_TRUE(window.isVisible());  // closed only after the page has its answer
    // Runs the deferred close so that the visibility checks below see its effect.
    pumpEvents();
    if (c.token) {
        EXPECT_EQ(policy, WebLoginWindowController::NavigationPolicy::cancel);
        EXPECT_EQ(tokens, QStringList{*c.token});
        EXPECT_FALSE(closedBeforeAnswer);
        EXPECT_FALSE(window.isVisible());
    } else {
        EXPECT_EQ(policy, WebLoginWindowController::NavigationPolicy::allow);
        EXPECT_TRUE(tokens.isEmpty());
        EXPECT_TRUE(window.isVisible());
    }
}

// Only the first status parameter counts and its value is case-sensitive (Done fails); the scheme
// is matched regardless of case; http is refused while https to any host is accepted.
INSTANTIATE_TEST_SUITE_P(WebLoginWindowController, WebLoginPolicy, testing::Values(
    PolicyCase{"callback", "varnhold://login?status=done&exchange_token=abc", u"abc"_s},
    PolicyCase{"httpsOfAnyHost", "https://elsewhere.example/path?exchange_token=t1&status=done", u"t1"_s},
    PolicyCase{"schemeInCapitals", "VARNHOLD://login?status=done&exchange_token=abc", u"abc"_s},
    PolicyCase{"firstStatusCounts", "varnhold://login?status=done&status=failed&exchange_token=abc", u"abc"_s},
    PolicyCase{"laterStatusIgnored", "varnhold://login?status=failed&status=done&exchange_token=abc", std::nullopt},
    PolicyCase{"statusInOtherCase", "varnhold://login?status=Done&exchange_token=abc", std::nullopt},
    PolicyCase{"noToken", "varnhold://login?status=done", std::nullopt},
    PolicyCase{"tokenWithoutValue", "varnhold://login?status=done&exchange_token", std::nullopt},
    PolicyCase{"otherScheme", "http://login?status=done&exchange_token=abc", std::nullopt},
    PolicyCase{"noQuery", "https://sign-in.example/", std::nullopt},
    PolicyCase{"empty", "", std::nullopt}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(WebLoginWindowController, WithoutAnOwnerTheSignInIsStillCancelledAndTheWindowClosed)
{
    QWindow window;
    window.show();
    WebLoginWindowController controller(&window);
    // With no onLoginSuccess set, a finished sign-in is still cancelled and the window still hides
    // later.
    EXPECT_EQ(controller.decidePolicyFor(QUrl(u"varnhold://login?status=done&exchange_token=abc"_s)),
              WebLoginWindowController::NavigationPolicy::cancel);
    EXPECT_TRUE(waitUntil([&] { return !window.isVisible(); }));

    WebLoginWindowController windowless;  // nothing to close or show
    windowless.showWindow();
    EXPECT_EQ(windowless.decidePolicyFor(QUrl(u"varnhold://login?status=done&exchange_token=abc"_s)),
              WebLoginWindowController::NavigationPolicy::cancel);
    // Runs any deferred work for the windowless controller, so the test also covers it having no
    // window to close.
    pumpEvents();
}
