/*
 * Loads StatusBarView.qml with a StatusDriver's manager as its connectionStatus property. It
 * checks the visible texts, the selectable IP and the background colour from the manager's window
 * line, and checks that the view follows later changes to the manager. It also saves a screenshot
 * of every driver state in light, dark, left-to-right and right-to-left layouts.
 */
#include <QQuickItem>
#include <gtest/gtest.h>

#include "StatusDriver.h"
#include "tests/support/view/ViewFixture.h"

namespace {
// Missing or hidden items read as an empty string, so a hidden label compares equal to QString().
QString textOf(ViewFixture &fixture, const char *name)
{
    QQuickItem *item = fixture.item(QString::fromLatin1(name));
    return item && item->isVisible() ? item->property("text").toString() : QString();
}

class StatusBarViewLooks : public testing::TestWithParam<ViewOptions> {};
} // namespace

TEST(StatusBarView, ShowsConnectedToTheServerAndTheIPInWhiteOnGreen)
{
    StatusDriver status;
    status.drive(QStringLiteral("connectedIP"));
    ViewFixture fixture({.size = {768, 28}});
    ASSERT_TRUE(fixture.load(QStringLiteral("connection/StatusBarView.qml"), nullptr, nullptr,
                             ViewProperties().with(QStringLiteral("connectionStatus"), &status.manager)));
    EXPECT_EQ(textOf(fixture, "statusText"), QStringLiteral("Connected to"));
    EXPECT_EQ(textOf(fixture, "statusServer"), QStringLiteral("Sweden"));
    EXPECT_EQ(textOf(fixture, "statusIPLabel"), QStringLiteral("IP address:"));
    EXPECT_EQ(textOf(fixture, "statusIP"), QStringLiteral("203.0.113.74"));
    EXPECT_EQ(fixture.item(QStringLiteral("statusIP"))->property("selectByMouse"), true);
    EXPECT_EQ(fixture.item(QStringLiteral("statusBar"))->property("color").value<QColor>(),
              status.manager.windowLine().background);

    // The same loaded view is checked again after the manager changes, with no reload.
    status.drive(QStringLiteral("noInternet"));  // follows the manager
    EXPECT_EQ(textOf(fixture, "statusText"), QStringLiteral("No internet connection"));
    EXPECT_EQ(textOf(fixture, "statusServer"), QString());
    EXPECT_EQ(textOf(fixture, "statusIP"), QString());
}

TEST_P(StatusBarViewLooks, EveryState)
{
    const ViewOptions options = GetParam();
    for (const char *name : StatusDriver::names()) {
        // A fresh driver and fixture for each state keep one state from carrying into the next
        // screenshot.
        StatusDriver status;
        status.drive(QString::fromLatin1(name));
        ViewFixture fixture({.size = {768, 28}, .arabic = options.arabic, .dark = options.dark});
        ASSERT_TRUE(fixture.load(QStringLiteral("connection/StatusBarView.qml"), nullptr, nullptr,
                                 ViewProperties().with(QStringLiteral("connectionStatus"), &status.manager)));
        EXPECT_TRUE(fixture.save(QStringLiteral("status-bar-") + QString::fromLatin1(name)));
    }
}

INSTANTIATE_TEST_SUITE_P(StatusBarView, StatusBarViewLooks,
                         testing::Values(ViewOptions{.arabic = false, .dark = false}, ViewOptions{.arabic = false, .dark = true},
                                         ViewOptions{.arabic = true, .dark = false}, ViewOptions{.arabic = true, .dark = true}),
                         [](const auto &info) { return info.param.suffix().replace(u'-', u'_').toStdString(); });
