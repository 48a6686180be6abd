/*
 * Drives the controls probe view with real mouse clicks and hovers, then reads back counters that
 * the view writes as properties on its root item. The Controls fixture loads the probe in SetUp
 * before each test. clickAt clicks at a chosen fraction of an item's width, so a test can hit
 * empty space rather than a label, and number reads one counter. A separate test loads a bounce
 * probe and checks that the list enclosing one item is made to stop at its bounds, while an item
 * outside the list does not apply.
 */
#include <QQuickItem>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include "tests/support/FindItem.h"
#include "tests/support/Harness.h"
#include "tests/support/view/ViewFixture.h"

using namespace Qt::StringLiterals;

namespace {
class Controls : public testing::Test
{
protected:
    void SetUp() override
    {
        probe = fixture.show(fixture.loader().load(u"qrc:/testviews/controls/views/ControlsProbe.qml"_s, ViewProperties()));
        ASSERT_NE(probe, nullptr);
    }

    // A click at a fraction of the item's width, half way down.
    void clickAt(const QString &name, qreal fraction)
    {
        QQuickItem *target = fixture.item(name);
        ASSERT_NE(target, nullptr) << name.toStdString();
        // The point is mapped to scene coordinates because QTest clicks on the window; a fraction
        // of 0.9 on a 200-wide item lands 180 in from its left edge.
        const QPointF at = target->mapToScene(QPointF(target->width() * fraction, target->height() / 2));
        QTest::mouseClick(&fixture.window(), Qt::LeftButton, {}, at.toPoint());
        // Pumping lets the click's handlers run before the caller reads any counter.
        pumpEvents();
    }

    // A property the probe lacks converts to 0, so a misspelt name reads as no clicks.
    int number(const char *property) const { return probe->property(property).toInt(); }

    // The off-list hover point (550, 600) used in a later test relies on this 600 by 640 window.
    ViewFixture fixture{{.size = {600, 640}}};
    QQuickItem *probe = nullptr;
};
} // namespace

TEST_F(Controls, RowsTakeAClickOnTheirEmptySpace)
{
    // The fractions 0.9, 0.6, 0.05 and 0.95 aim at each row's empty space rather than its text, so
    // every counter shows the whole row taking the click.
    clickAt(u"link"_s, 0.9);
    EXPECT_EQ(number("linkClicks"), 1);
    clickAt(u"panelRow1"_s, 0.6);
    EXPECT_EQ(number("tappedRow"), 1);
    clickAt(u"logout"_s, 0.05);
    EXPECT_EQ(number("logouts"), 1);
    clickAt(u"sidebarItem"_s, 0.95);
    EXPECT_EQ(probe->property("sidebarTapped").toString(), u"Settings"_s);
    ASSERT_TRUE(fixture.click(u"plainButton"_s));
    EXPECT_EQ(number("plainClicks"), 1);
}

TEST_F(Controls, TheBackHeaderTakesClicksOnItsChevronAndTitleOnly)
{
    ASSERT_TRUE(fixture.click(u"backChevron"_s));
    ASSERT_TRUE(fixture.click(u"backTitle"_s));
    EXPECT_EQ(number("backs"), 2);
    // the spacing between them
    QQuickItem *chevron = fixture.item(u"backChevron"_s);
    // Five points past the chevron's right edge lies the gap before the title, and a click there
    // must leave the count at 2.
    const QPointF gap = chevron->mapToScene(QPointF(chevron->width() + 5, chevron->height() / 2));
    QTest::mouseClick(&fixture.window(), Qt::LeftButton, {}, gap.toPoint());
    pumpEvents();
    EXPECT_EQ(number("backs"), 2);
}

TEST_F(Controls, TheNextPanelRowStaysLitThoughItsEnterCameBeforeThePreviousRowsLeave)
{
    ASSERT_TRUE(fixture.hover(u"panelRow0"_s));
    EXPECT_EQ(number("hoveredRow"), 0);
    ASSERT_TRUE(fixture.hover(u"panelRow1"_s));
    EXPECT_EQ(number("hoveredRow"), 1);
    // This point lies inside the 600 by 640 window but outside the list, so every row has been
    // left and hoveredRow falls back to -1.
    QTest::mouseMove(&fixture.window(), QPoint(550, 600));  // off the list
    pumpEvents();
    EXPECT_EQ(number("hoveredRow"), -1);
}

TEST_F(Controls, APanelRowShowsItsStateTextOnlyWhenAsked)
{
    const auto stateText = [&](int row) {
        // Each row is found by the suffix of its name, panelRow0 to panelRow2, and stateText is
        // looked up inside it.
        return findItem(fixture.item(u"panelRow%1"_s.arg(row)), u"stateText"_s);
    };
    EXPECT_FALSE(stateText(0)->isVisible());
    ASSERT_TRUE(stateText(1)->isVisible());
    EXPECT_EQ(stateText(1)->property("text").toString(), u"Off"_s);
    EXPECT_EQ(stateText(2)->property("text").toString(), u"On"_s);
}

TEST(ScrollBounceDisabler, StopsTheEnclosingListAtItsBounds)
{
    ViewFixture fixture;
    fixture.show(fixture.loader().load(u"qrc:/testviews/controls/views/BounceProbe.qml"_s, ViewProperties()));
    // The test waits for hasApplied to turn true before reading the list's boundsBehavior.
    ASSERT_TRUE(waitUntil([&] { return fixture.item(u"inside"_s)->property("hasApplied").toBool(); }));
    EXPECT_EQ(fixture.item(u"list"_s)->property("boundsBehavior").toInt(), 0);  // StopAtBounds
    // The item outside the list must not report hasApplied.
    EXPECT_FALSE(fixture.item(u"outside"_s)->property("hasApplied").toBool());
}
