/*
 * Checks that MenuBarAfterFirstFrame holds a status-bar set-up until the first frame is shown or
 * kLongestWait passes on a manual clock. The set-up runs exactly once either way, and set-ups
 * asked after the frame pass straight through.
 */
#include <gtest/gtest.h>

#include "app/shell/MenuBarAfterFirstFrame.h"
#include "tests/support/ManualClock.h"

namespace {
// Counts set-ups and reports the item as shown after the first one, so the gate's
// isStatusItemShown can be seen to follow it.
class CountingMenuBar final : public MenuBarProtocol
{
public:
    void setupStatusBar() override { ++setups; }
    bool isStatusItemShown() const override { return setups > 0; }

    int setups = 0;
};

class MenuBarAfterFirstFrameTest : public testing::Test
{
protected:
    MenuBarAfterFirstFrameTest() { gate.setMenuBar(&menuBar); }

    ManualClock clock;
    CountingMenuBar menuBar;
    MenuBarAfterFirstFrame gate{clock};
};

TEST_F(MenuBarAfterFirstFrameTest, ASetUpAskedBeforeTheFirstFrameRunsOnceItIsShown)
{
    gate.setupStatusBar();
    EXPECT_EQ(menuBar.setups, 0);
    EXPECT_FALSE(gate.isStatusItemShown());
    gate.firstFrameShown();
    EXPECT_EQ(menuBar.setups, 1);
    EXPECT_TRUE(gate.isStatusItemShown());
    // Passing the deadline after the frame must not run the set-up a second time.
    clock.advance(MenuBarAfterFirstFrame::kLongestWait);
    EXPECT_EQ(menuBar.setups, 1);
}

TEST_F(MenuBarAfterFirstFrameTest, AfterTheFirstFrameASetUpRunsAtOnceAndAFrameAloneSetsNothingUp)
{
    gate.firstFrameShown();
    EXPECT_EQ(menuBar.setups, 0);
    gate.setupStatusBar();
    EXPECT_EQ(menuBar.setups, 1);
}

TEST_F(MenuBarAfterFirstFrameTest, WithoutAFrameTheSetUpRunsAtTheDeadlineAndALateFrameAddsNothing)
{
    gate.setupStatusBar();
    clock.advance(MenuBarAfterFirstFrame::kLongestWait - std::chrono::milliseconds(1));
    EXPECT_EQ(menuBar.setups, 0);
    clock.advance(std::chrono::milliseconds(1));
    EXPECT_EQ(menuBar.setups, 1);
    gate.firstFrameShown();
    EXPECT_EQ(menuBar.setups, 1);
}
} // namespace
