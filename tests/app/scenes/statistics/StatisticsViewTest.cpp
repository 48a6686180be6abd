/*
 * Loads the statistics QML screen with its router and a view model over test doubles, then checks
 * it through named items. It covers the layout on each side of the 700 content width, bar fill
 * heights, session time updates, the signed-out locked state, copying the address and how often
 * the week is fetched. StatisticsScreen owns both the doubles, through StatisticsSources, and the
 * view fixture. show must come before any item lookup, and resize waits until the scroll area
 * reports the new content width, so checks read a settled layout. The parameterized shots save
 * screenshots across widths, connection, Arabic and dark variants and require no missing
 * hairlines.
 */
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QQuickItem>

#include "app/scenes/statistics/StatisticsRouter.h"
#include "tests/app/connection/ConnectionTestSupport.h"
#include "tests/app/scenes/statistics/StatisticsDoubles.h"
#include "tests/support/Harness.h"
#include "tests/support/view/HairlineCheck.h"
#include "tests/support/view/ViewFixture.h"

namespace {

// The week of the screenshots: 0, 3, 12, 24 and 30 hours from Sunday on.
StatisticsModel shownWeek()
{
    // The weekly total, 69 h, is the sum of the five days; Friday and Saturday have no entry.
    return {{statisticsDay("2026-12-06", 0), statisticsDay("2026-12-07", 3 * 3600),
             statisticsDay("2026-12-08", 12 * 3600), statisticsDay("2026-12-09", 24 * 3600),
             statisticsDay("2026-12-10", 30 * 3600)},
            69 * 3600,
            0};
}

// The 246 pt sidebar and its hairline, one pixel at scale 1.
constexpr double kSidebarAndHairline = 246 + 1;
// Window widths whose content area (less the sidebar and hairline and 16 pt on each side) is 700
// and 700.5.
constexpr double kCompactAt700 = 700 + 32 + kSidebarAndHairline;
// 700 + 32 + 247 gives 979 for the compact width, and 979.5 for the wide one.
constexpr double kWideAt700_5 = 700.5 + 32 + kSidebarAndHairline;

class StatisticsScreen : public StatisticsSources
{
public:
    explicit StatisticsScreen(ViewOptions options) : fixture(options) {}

    bool show()
    {
        // The repository's fallback is the screenshot week, so the view's fetches show it.
        repository.fallback = {shownWeek()};
        const StatisticsRouterEvents events;
        // True only when the QML loads; the router gets default events.
        return fixture.load(QStringLiteral("scenes/statistics/StatisticsView.qml"), makeModel(),
                            std::make_unique<StatisticsRouter>(events))
               != nullptr;
    }
    QQuickItem *item(const char *name) const { return fixture.item(QString::fromLatin1(name)); }
    bool visible(const char *name) const
    {
        // A missing item counts as not visible, so the signed-out checks can ask about sections
        // that are never built.
        QQuickItem *found = item(name);
        return found && found->isVisible();
    }
    // Resizes the screen and waits for the measured width to settle on the content width.
    bool resize(double windowWidth)
    {
        fixture.screen()->setWidth(windowWidth);
        return waitUntil([&] {
            QQuickItem *scroll = item("statisticsScroll");
            // Exact comparison: the content width is the window less 247 and 32, e.g. 979 - 247 -
            // 32 = 700.
            return scroll && scroll->property("availableWidth").toDouble() == windowWidth - kSidebarAndHairline - 32;
        });
    }
    bool weekShown()
    {
        // Ready once the last day label shows and bar slot 2 has a visible fill; in the screenshot
        // week that slot holds 12 h, so its fill is drawn.
        return waitUntil([&] {
            QQuickItem *slot = item("barSlot2");
            QQuickItem *fill = slot ? slot->findChild<QQuickItem *>(QStringLiteral("barFill")) : nullptr;
            return visible("dayLabel6") && fill && fill->isVisible();
        });
    }

    ViewFixture fixture;
};

QString textOf(QQuickItem *item)
{
    // Empty text for a missing item, so a failed lookup fails the comparison rather than
    // dereferencing null.
    return item ? item->property("text").toString() : QString();
}

} // namespace

TEST(StatisticsView, BothCardBlocksAreCompactAt700AndWideJustAbove)
{
    StatisticsScreen screen({.size = {1100, 700}});
    ASSERT_TRUE(screen.show());
    ASSERT_TRUE(screen.weekShown());

    // At a 700 content width the compact blocks and short day names apply; 700.5 switches both,
    // the same split the geometry tests pin down.
    ASSERT_TRUE(screen.resize(kCompactAt700));
    EXPECT_TRUE(screen.visible("connectionCardsCompact"));
    EXPECT_TRUE(screen.visible("activityCardsCompact"));
    EXPECT_FALSE(screen.visible("connectionCardsWide"));
    EXPECT_EQ(textOf(screen.item("dayLabel0")), QStringLiteral("Sun"));

    ASSERT_TRUE(screen.resize(kWideAt700_5));
    EXPECT_TRUE(screen.visible("connectionCardsWide"));
    EXPECT_TRUE(screen.visible("activityCardsWide"));
    EXPECT_FALSE(screen.visible("activityCardsCompact"));
    EXPECT_EQ(textOf(screen.item("dayLabel0")), QStringLiteral("Sunday"));
}

TEST(StatisticsView, TheCurrentSessionShowsEachTimeInBothLayouts)
{
    StatisticsScreen screen({.size = {1100, 700}});
    ASSERT_TRUE(screen.show());
    ASSERT_TRUE(screen.weekShown());
    for (const double width : {kCompactAt700, kWideAt700_5}) {
        ASSERT_TRUE(screen.resize(width));
        // Each layout has its own session card, so the value is read from the one that layout
        // shows.
        const char *card = width == kCompactAt700 ? "currentSessionCompact" : "currentSessionWide";
        for (const QString &time : {QStringLiteral("00:00:41"), QStringLiteral("01:02:03")}) {
            emit screen.status.connectionTimeChanged(time);
            // Each new time, short or over an hour, must reach that card's value.
            EXPECT_TRUE(waitUntil([&] { return screen.item(card)->property("value").toString() == time; }))
                << card << " " << time.toStdString();
        }
    }
}

// A tab out of sight does not lay the ticking time out again; shown, it has the latest one.
TEST(StatisticsView, TheCurrentSessionWaitsWhileTheScreenIsHidden)
{
    StatisticsScreen screen({.size = {1100, 700}});
    ASSERT_TRUE(screen.show());
    ASSERT_TRUE(screen.resize(kCompactAt700));
    emit screen.status.connectionTimeChanged(QStringLiteral("00:00:41"));
    const auto value = [&] { return screen.item("currentSessionCompact")->property("value").toString(); };
    ASSERT_TRUE(waitUntil([&] { return value() == QStringLiteral("00:00:41"); }));

    // Hidden, the model takes the new time while the card keeps the old one.
    screen.fixture.screen()->setVisible(false);
    emit screen.status.connectionTimeChanged(QStringLiteral("00:00:42"));
    QObject *model = screen.fixture.screen()->property("viewModel").value<QObject *>();
    ASSERT_TRUE(waitUntil([&] { return model->property("usageTimeInterval").toString() == QStringLiteral("00:00:42"); }));
    EXPECT_EQ(value(), QStringLiteral("00:00:41"));

    screen.fixture.screen()->setVisible(true);
    // Checked without waiting: showing the screen again brings the card up to date at once.
    EXPECT_EQ(value(), QStringLiteral("00:00:42"));
}

TEST(StatisticsView, BarsFillTheirShareOfTwentyFourHours)
{
    StatisticsScreen screen({.size = {1100, 700}});
    ASSERT_TRUE(screen.show());
    ASSERT_TRUE(screen.weekShown());

    // 112 is a full 24 h column: 3 h gives 14, 12 h 56, 24 h 112, and 30 h is capped at 112; empty
    // days show no fill.
    const double expected[] = {0, 14, 56, 112, 112, 0, 0};
    for (int day = 0; day < 7; ++day) {
        QQuickItem *slot = screen.item(qPrintable(QStringLiteral("barSlot%1").arg(day)));
        ASSERT_NE(slot, nullptr);
        QQuickItem *fill = slot->findChild<QQuickItem *>(QStringLiteral("barFill"));
        ASSERT_NE(fill, nullptr);
        EXPECT_EQ(fill->isVisible(), expected[day] > 0) << day;
        if (expected[day] > 0) {
            EXPECT_DOUBLE_EQ(fill->height(), expected[day]) << day;
        }
    }
}

TEST(StatisticsView, SignedOutBuildsNoSectionAndFetchesNothing)
{
    StatisticsScreen screen({.size = {1100, 700}});
    screen.auth.setAuthorized(false);
    ASSERT_TRUE(screen.show());
    ASSERT_TRUE(waitUntil([&] { return screen.visible("lockedCard"); }));
    // A short pump gives any fetch a chance to happen before the count is read.
    pumpEvents(std::chrono::milliseconds(100));

    // Signed out, the scroll area and chart are not created at all, not merely hidden.
    EXPECT_EQ(screen.item("statisticsScroll"), nullptr);
    EXPECT_EQ(screen.item("barChart"), nullptr);
    EXPECT_TRUE(screen.visible("signedOutSidebar"));
    EXPECT_FALSE(screen.visible("statisticsSidebar"));
    EXPECT_EQ(screen.repository.fetches, 0);

    // signing in builds the sections, and the chart asks for the week as it appears
    screen.auth.setAuthorized(true);
    ASSERT_TRUE(waitUntil([&] { return screen.visible("barChart"); }));
    ASSERT_TRUE(waitUntil([&] { return screen.repository.fetches == 2; })) << screen.repository.fetches;
    EXPECT_TRUE(screen.visible("statisticsSidebar"));
}

TEST(StatisticsView, AClickCopiesTheConnectedAddressAndMarksIt)
{
    StatisticsScreen screen({.size = {1100, 700}});
    screen.ip.send(QStringLiteral("203.0.113.7"));
    ASSERT_TRUE(screen.show());
    screen.vpnState.publish(VPNConnectionState::connected(location(QStringLiteral("Oslo"), QStringLiteral("Norway"))));
    ASSERT_TRUE(waitUntil([&] { return screen.visible("ipRowWide-ip-copy"); }));
    // The clipboard is set first, so the check below shows the click wrote to it.
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));

    ASSERT_TRUE(screen.fixture.click(QStringLiteral("ipRowWide-ip")));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("203.0.113.7"));
    EXPECT_TRUE(screen.visible("ipRowWide-ip-copied"));

    // paused: plain text, and a click copies nothing
    screen.vpnState.publish(
        VPNConnectionState::paused(location(QStringLiteral("Oslo"), QStringLiteral("Norway")), PauseMode::oneHour));
    ASSERT_TRUE(waitUntil([&] {
        return !screen.visible("ipRowWide-ip-copy") && !screen.visible("ipRowWide-ip-copied");
    }));
    // Reset again, so an unchanged clipboard shows the paused click copied nothing.
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    ASSERT_TRUE(screen.fixture.click(QStringLiteral("ipRowWide-ip")));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
}

TEST(StatisticsView, TheAddressButtonLightsAndPointsUnderThePointer)
{
    StatisticsScreen screen({.size = {1100, 700}});
    screen.ip.send(QStringLiteral("203.0.113.7"));
    ASSERT_TRUE(screen.show());
    screen.vpnState.publish(VPNConnectionState::connected(location(QStringLiteral("Oslo"), QStringLiteral("Norway"))));
    ASSERT_TRUE(waitUntil([&] { return screen.visible("ipRowWide-ip-copy"); }));
    QQuickItem *button = screen.item("ipRowWide-ip");
    EXPECT_FALSE(button->property("hovered").toBool());

    ASSERT_TRUE(screen.fixture.hover(QStringLiteral("ipRowWide-ip")));
    ASSERT_TRUE(waitUntil([&] { return button->property("hovered").toBool(); }));
    // Hovering the active button lights it and sets the pointing hand cursor.
    EXPECT_EQ(screen.fixture.window().cursor().shape(), Qt::PointingHandCursor);

    // the button turns into plain text under the pointer: no highlight, and the pointer's next
    // move finds the plain cursor
    screen.vpnState.publish(VPNConnectionState::disconnected());
    // Disconnecting turns the button into plain text under a pointer that has not moved, and its
    // hovered state must drop.
    ASSERT_TRUE(waitUntil([&] { return !button->property("hovered").toBool(); }));
    // Moving away and back gives the fresh hover that sets the cursor again.
    ASSERT_TRUE(screen.fixture.hover(QStringLiteral("statusRowWide")));
    ASSERT_TRUE(screen.fixture.hover(QStringLiteral("ipRowWide-ip")));
    EXPECT_NE(screen.fixture.window().cursor().shape(), Qt::PointingHandCursor);
}

TEST(StatisticsView, EachShowingOfTheChartFetchesTheWeek)
{
    StatisticsScreen screen({.size = {1100, 700}});
    ASSERT_TRUE(screen.show());
    // the signed-in start and the chart's first showing
    ASSERT_TRUE(waitUntil([&] { return screen.repository.fetches == 2; })) << screen.repository.fetches;

    // Hiding and showing the window counts as another showing of the chart, for a third fetch.
    screen.fixture.window().hide();
    ASSERT_TRUE(waitUntil([&] { return !screen.fixture.window().isVisible(); }));
    screen.fixture.window().show();
    ASSERT_TRUE(waitUntil([&] { return screen.repository.fetches == 3; })) << screen.repository.fetches;
}

TEST(StatisticsView, TheSignedOutSidebarsButtonsOpenTheWebPages)
{
    StatisticsScreen screen({.size = {1100, 700}});
    screen.auth.setAuthorized(false);
    ASSERT_TRUE(screen.show());
    ASSERT_TRUE(waitUntil([&] { return screen.visible("logInButton"); }));

    // Each button reaches the auth double once; its counters record the calls.
    ASSERT_TRUE(screen.fixture.click(QStringLiteral("logInButton")));
    ASSERT_TRUE(screen.fixture.click(QStringLiteral("createAccountButton")));
    EXPECT_EQ(screen.auth.authorizeCalls, 1);
    EXPECT_EQ(screen.auth.registerCalls, 1);
}

namespace {

// One screenshot: its name, window width, whether a connection is shown, and the theme and
// language options.
struct ShotCase
{
    const char *name;
    int width;
    bool connected;
    ViewOptions options;
};

class StatisticsShots : public testing::TestWithParam<ShotCase>
{};

} // namespace

TEST_P(StatisticsShots, ShowTheWeekAndTheConnection)
{
    const ShotCase &c = GetParam();
    ViewOptions options = c.options;
    // 900 tall in every case; the width picks the layout, with 900 compact and 980 and 1200 wide.
    options.size = {c.width, 900};
    StatisticsScreen screen(options);
    screen.ip.send(QStringLiteral("203.0.113.7"));
    ASSERT_TRUE(screen.show());
    if (c.connected) {
        // A full server object, so the cards have a name, country and country code to draw.
        screen.vpnState.publish(VPNConnectionState::connected(
            std::make_shared<ServerObject>(std::nullopt, QStringLiteral("Oslo"), ServerObject::Coordinate{59.9, 10.7},
                                           QStringLiteral("Norway"), QStringLiteral("osl"), QStringLiteral("NO"),
                                           false, false, false, false)));
        emit screen.status.connectionTimeChanged(QStringLiteral("01:12:45"));
    }
    ASSERT_TRUE(screen.weekShown());
    // Above 979 the wide IP row carries the copy symbol, otherwise the compact network card does.
    const char *copySymbol = c.width > kCompactAt700 ? "ipRowWide-ip-copy" : "compactCard-network-ip-copy";
    // The copy symbol's visibility must match the connection before the shot is taken.
    ASSERT_TRUE(waitUntil([&] { return c.connected == screen.visible(copySymbol); }));
    EXPECT_TRUE(screen.fixture.save(QStringLiteral("statistics-") + QString::fromLatin1(c.name)));
    // An empty list means missingHairlines found every hairline it checks for.
    EXPECT_EQ(missingHairlines(screen.fixture.window()), QStringList());
}

INSTANTIATE_TEST_SUITE_P(Statistics, StatisticsShots, testing::Values(
    ShotCase{"wideConnected", 1200, true, {}},
    ShotCase{"wideConnectedArabicDark", 1200, true, {.arabic = true, .dark = true}},
    ShotCase{"wideDisconnectedDark", 1200, false, {.dark = true}},
    ShotCase{"wideDisconnectedArabic", 1200, false, {.arabic = true}},
    // the narrowest wide layout: two boxes of half of 700.5 pt
    ShotCase{"wideAtTheThresholdArabic", 980, true, {.arabic = true}},
    ShotCase{"compactConnectedDark", 900, true, {.dark = true}},
    ShotCase{"compactConnectedArabic", 900, true, {.arabic = true}},
    ShotCase{"compactDisconnected", 900, false, {}},
    ShotCase{"compactDisconnectedArabicDark", 900, false, {.arabic = true, .dark = true}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(StatisticsView, SignedOutShots)
{
    // Once plain and once Arabic and dark, both at 900 × 640.
    for (const ViewOptions options : {ViewOptions{.size = {900, 640}}, ViewOptions{.size = {900, 640}, .arabic = true, .dark = true}}) {
        StatisticsScreen screen(options);
        screen.auth.setAuthorized(false);
        ASSERT_TRUE(screen.show());
        ASSERT_TRUE(waitUntil([&] { return screen.visible("lockedCard"); }));
        EXPECT_TRUE(screen.fixture.save(QStringLiteral("statistics-signedOut")));
    }
}
