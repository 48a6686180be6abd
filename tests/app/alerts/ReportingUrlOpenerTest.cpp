/*
 * Checks that ReportingUrlOpener passes each URL to the desktop opener it owns and raises an error
 * toast when a web page cannot be opened. The fake desktop opener records each URL and returns its
 * accepts flag. A case may also emit openFailed from the fake after openUrl has returned, which
 * the reporting opener relays as its own signal. Toasts are read after pumping events. Web pages
 * are reported whether the open fails at once or later, and local files are never reported.
 */
#include <QSignalSpy>
#include <gtest/gtest.h>

#include "app/alerts/CustomAlertManager.h"
#include "app/alerts/ReportingUrlOpener.h"
#include "tests/support/Harness.h"
#include "tests/support/ManualClock.h"
#include "tests/support/doubles/FakeUrlOpener.h"
#include "text/TextCatalog.h"

namespace {
struct OpenCase
{
    const char *name;
    const char *url;
    bool desktopOpens;
    bool browserFails;  // after openUrl has returned
    bool reported;
};

class ReportingUrlOpenerTest : public testing::TestWithParam<OpenCase>
{};
} // namespace

TEST_P(ReportingUrlOpenerTest, ReportsAWebPageTheDesktopCannotOpen)
{
    const OpenCase &c = GetParam();
    ManualClock clock;
    CustomAlertManager toasts(clock);
    // Ownership moves into the opener; seen keeps a reference to the fake that stays valid while
    // the opener lives.
    auto desktop = std::make_unique<FakeUrlOpener>();
    desktop->accepts = c.desktopOpens;
    FakeUrlOpener &seen = *desktop;
    ReportingUrlOpener opener(std::move(desktop), toasts);

    QSignalSpy failed(&opener, &UrlOpenerProtocol::openFailed);
    const QUrl url(QString::fromLatin1(c.url));

    // openUrl returns the desktop opener's own answer.
    EXPECT_EQ(opener.openUrl(url), c.desktopOpens);
    // Mimics a browser that fails after openUrl has already returned.
    if (c.browserFails)
        emit seen.openFailed(url);
    // Lets any queued report arrive before the checks.
    pumpEvents();

    EXPECT_EQ(seen.opened, QList<QUrl>{url});
    // The failure is relayed once, and only when the fake signalled it.
    EXPECT_EQ(failed.size(), c.browserFails ? 1 : 0);
    ASSERT_EQ(toasts.alerts().size(), c.reported ? 1 : 0);
    if (c.reported) {
        const LocalizableTable texts = R::string().localizable();
        EXPECT_EQ(toasts.alerts().first().type, CustomAlertType::Error);
        EXPECT_EQ(toasts.alerts().first().title, texts.error().text());
        EXPECT_EQ(toasts.alerts().first().message, texts.opening_error().text());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Pages, ReportingUrlOpenerTest,
    testing::Values(OpenCase{"SignInPageNotOpened", "https://localhost:47360/web/sign-in?redirect_url=varnhold://login", false, false, true},
                    OpenCase{"WebPageOpened", "https://example.com/terms", true, false, false},
                    // the run command's stand-in for a browser on any page but the sign-in page
                    OpenCase{"WebPageItsBrowserCouldNotOpen", "https://example.com/privacy", true, true, true},
                    // the updater says in its own words that its download did not open
                    OpenCase{"LocalFileNotOpened", "file:///tmp/Varnhold.deb", false, false, false},
                    OpenCase{"LocalFileItsOpenerCouldNotOpen", "file:///tmp/Varnhold.deb", true, true, false}),
    [](const testing::TestParamInfo<OpenCase> &info) { return std::string(info.param.name); });
