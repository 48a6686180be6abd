/*
 * Checks that a HoverIndex leave clears the index only when it names the row currently lit, which
 * keeps a row lit when its enter arrives before the previous row's leave. It also checks that
 * setting or entering the current index emits no change.
 */
#include <QSignalSpy>
#include <gtest/gtest.h>

#include "app/controls/HoverIndex.h"

TEST(HoverIndex, TheRowEnteredBeforeThePreviousRowLeftStaysLit)
{
    HoverIndex hover;
    QSignalSpy changes(&hover, &HoverIndex::indexChanged);
    hover.enter(0);
    hover.enter(1);  // Qt reports the next row first
    hover.leave(0);
    EXPECT_EQ(hover.index(), 1);
    hover.leave(1);
    EXPECT_EQ(hover.index(), HoverIndex::kNone);
    // enter(0), enter(1) and leave(1) each change the index; leave(0) finds row 1 lit and does
    // nothing, giving three signals.
    EXPECT_EQ(changes.count(), 3);
}

TEST(HoverIndex, ALeaveOfARowThatIsNotLitChangesNothing)
{
    HoverIndex hover;
    hover.setIndex(2);  // set by the list before any pointer movement
    QSignalSpy changes(&hover, &HoverIndex::indexChanged);
    hover.leave(1);
    hover.leave(HoverIndex::kNone);
    EXPECT_EQ(hover.index(), 2);
    EXPECT_EQ(changes.count(), 0);
    hover.enter(2);
    EXPECT_EQ(changes.count(), 0);
}
