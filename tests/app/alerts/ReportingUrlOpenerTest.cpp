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
    auto desktop = std::make_unique<FakeUrlOpener>();
    desktop->accepts = c.desktopOpens;
    FakeUrlOpener &seen = *desktop;
    ReportingUrlOpener opener(std::move(desktop), toasts);

    EXPECT_EQ(opener.openUrl(QUrl(QString::fromLatin1(c.url))), c.desktopOpens);
    pumpEvents();

    EXPECT_EQ(seen.opened, QList<QUrl>{QUrl(QString::fromLatin1(c.url))});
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
    testing::Values(OpenCase{"SignInPageNotOpened", "https://localhost:47360/web/sign-in?redirect_url=varnhold://login", false, true},
                    OpenCase{"WebPageOpened", "https://example.com/terms", true, false},
                    // the updater says in its own words that its download did not open
                    OpenCase{"LocalFileNotOpened", "file:///tmp/Varnhold.deb", false, false}),
    [](const testing::TestParamInfo<OpenCase> &info) { return std::string(info.param.name); });
