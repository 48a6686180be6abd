/*
 * Opens and closes a popover through the open property of a probe view and checks where it appears
 * and how often its content is built. setOpen writes the flag and pumps events so the view reacts
 * before each check. made reads the number of content builds the probe reports, and sceneRect
 * gives an item's box in window coordinates so the popover can be compared with its field.
 */
#include <QQuickItem>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include "tests/support/Harness.h"
#include "tests/support/view/ViewFixture.h"

using namespace Qt::StringLiterals;

namespace {
class InstantPopover : public testing::Test
{
protected:
    void SetUp() override
    {
        probe = fixture.show(fixture.loader().load(u"qrc:/testviews/controls/views/PopoverProbe.qml"_s, ViewProperties()));
        ASSERT_NE(probe, nullptr);
    }

    void setOpen(bool open)
    {
        probe->setProperty("open", open);
        pumpEvents();
    }
    QQuickItem *popover() const { return fixture.item(u"popoverContent"_s); }
    // The content item may be absent while the popover is closed, so a null item counts as not
    // shown.
    bool shown() const { return popover() && popover()->isVisible(); }
    QRectF sceneRect(QQuickItem *item) const { return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())); }
    int made() const { return probe->property("made").toInt(); }

    ViewFixture fixture{{.size = {800, 600}}};
    QQuickItem *probe = nullptr;
};
} // namespace

TEST_F(InstantPopover, OpensBelowItsFieldAtItsSizeAndRebuildsItsContentEachTime)
{
    setOpen(true);
    ASSERT_TRUE(shown());
    const QRectF field = sceneRect(fixture.item(u"field"_s));
    const QRectF box = sceneRect(popover());
    EXPECT_EQ(box.size(), QSizeF(250, 358));
    // The popover's top edge sits exactly on the field's bottom edge, with no gap between them.
    EXPECT_EQ(box.top(), field.bottom());
    EXPECT_EQ(made(), 1);

    setOpen(true);  // already shown: nothing is rebuilt
    EXPECT_EQ(made(), 1);
    setOpen(false);
    EXPECT_FALSE(shown());
    setOpen(true);
    ASSERT_TRUE(shown());
    // Reopening after a close builds the content again, so the count rises to 2.
    EXPECT_EQ(made(), 2);
    EXPECT_EQ(sceneRect(popover()).size(), QSizeF(250, 358));
}

TEST_F(InstantPopover, AClickOutsideClosesItAtOnceAndResetsTheFlagALittleLater)
{
    setOpen(true);
    ASSERT_TRUE(shown());
    QTest::mouseClick(&fixture.window(), Qt::LeftButton, {}, QPoint(700, 500));
    // This is checked straight after the click with no event pumping, so the popover must close
    // during the click's own handling.
    EXPECT_FALSE(fixture.item(u"instantPopover"_s) && popover() && popover()->isVisible());
    // The owner's open flag clears only later, so the test polls until it does.
    EXPECT_TRUE(waitUntil([&] { return !probe->property("open").toBool(); }));
    setOpen(true);  // opens again from the owner's flag
    EXPECT_TRUE(shown());
}

TEST_F(InstantPopover, TakesItsContentsLargerSize)
{
    probe->setProperty("contentWidth", 320);
    setOpen(true);
    ASSERT_TRUE(shown());
    // A content width of 320 exceeds the default 250, so the popover widens to match while its
    // height stays 358.
    EXPECT_EQ(sceneRect(popover()).size(), QSizeF(320, 358));
}

TEST_F(InstantPopover, IsShiftedToFitInsideTheWindow)
{
    probe->setProperty("fieldX", 700);
    probe->setProperty("fieldY", 400);
    setOpen(true);
    ASSERT_TRUE(shown());
    const QRectF box = sceneRect(popover());
    // A field at (700, 400) would push a 250-wide box to 950, past the 800-wide window, so the box
    // must be moved back inside.
    EXPECT_TRUE(QRectF(0, 0, 800, 600).contains(box)) << box.x() << "," << box.y();
}
