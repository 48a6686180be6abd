#include <gtest/gtest.h>

#include "app/scenes/statistics/CopiedMark.h"
#include "tests/support/ManualClock.h"

using namespace std::chrono_literals;

// Every click schedules its own reset and none is cancelled: the mark goes with the earliest.
TEST(CopiedMark, EachClickResetsTwoSecondsLaterWithoutCancellingTheOthers)
{
    ManualClock clock;
    CopiedMark mark(clock);
    EXPECT_FALSE(mark.isCopied());

    mark.mark();  // 0 s
    EXPECT_TRUE(mark.isCopied());
    clock.advance(1s);
    mark.mark();  // 1 s
    clock.advance(999ms);
    EXPECT_TRUE(mark.isCopied());
    clock.advance(1ms);  // 2 s: the first click's reset
    EXPECT_FALSE(mark.isCopied());
    clock.advance(500ms);
    mark.mark();  // 2.5 s
    EXPECT_TRUE(mark.isCopied());
    clock.advance(500ms);  // 3 s: the second click's reset
    EXPECT_FALSE(mark.isCopied());
    clock.advance(1500ms);  // 4.5 s: the third changes nothing
    EXPECT_FALSE(mark.isCopied());
    EXPECT_EQ(clock.activeTimers(), 0);
}

TEST(CopiedMark, APendingResetDiesWithTheMark)
{
    ManualClock clock;
    {
        CopiedMark mark(clock);
        mark.mark();
    }
    clock.advance(3s);
    EXPECT_EQ(clock.activeTimers(), 0);
}
