/*
 * Tests IOSNavigationController's stack of pushed QQuickItems. displayStack exposes the top two
 * views, and pushes past the limits trim the oldest views. Trimmed and popped views are released,
 * and pop and popToRoot raise isPopping and republish the stack. RouterEnvironment finds a
 * controller set on an ancestor item, or else falls back to the shared one.
 */
#include <QQuickItem>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include "router/navigation/IOSNavigationController.h"
#include "router/navigation/RouterEnvironment.h"
#include "tests/support/Harness.h"

namespace {
// The views are created without a parent; the release test shows the controller deletes those it
// trims or pops.
QList<QQuickItem *> pushViews(IOSNavigationController &controller, int count)
{
    QList<QQuickItem *> views;
    for (int i = 0; i < count; ++i) {
        views.append(new QQuickItem);
        controller.push(views.constLast());
    }
    return views;
}
} // namespace

TEST(IOSNavigationController, StartsAtRootAndShowsTheTopTwo)
{
    IOSNavigationController controller(20, 15);
    EXPECT_TRUE(controller.isAtRoot());
    EXPECT_EQ(controller.topView(), nullptr);
    EXPECT_TRUE(controller.displayStack().isEmpty());

    const auto views = pushViews(controller, 1);
    EXPECT_EQ(controller.displayStack(), views);
    EXPECT_FALSE(controller.isPopping());

    // With three views pushed, the display stack drops the first and keeps the newest two.
    const auto more = pushViews(controller, 2);
    EXPECT_EQ(controller.displayStack(), more);
    EXPECT_EQ(controller.topView(), more.at(1));
    EXPECT_EQ(controller.stack().size(), 3);
}

struct TrimCase
{
    const char *name;
    int maxStackSize, cleanupThreshold, pushes, kept;
};

class IOSNavigationTrim : public testing::TestWithParam<TrimCase>
{};

TEST_P(IOSNavigationTrim, KeepsTheNewestViews)
{
    const auto &[name, maxStackSize, cleanupThreshold, pushes, kept] = GetParam();
    IOSNavigationController controller(maxStackSize, cleanupThreshold);
    const auto views = pushViews(controller, pushes);
    EXPECT_EQ(controller.stack(), views.mid(pushes - kept));
}

// In these cases a stack is cut only once it exceeds both numbers, and then down to maxStackSize:
// 16 stays under 20, 21 falls to 20, 5 stays within the threshold of 5, and a sixth push cuts 6 to
// 3.
INSTANTIATE_TEST_SUITE_P(IOSNavigationController, IOSNavigationTrim, testing::Values(
    TrimCase{"sixteenUnderTwenty", 20, 15, 16, 16},
    TrimCase{"twentyOneDropsTheFirst", 20, 15, 21, 20},
    TrimCase{"fiveUnderThreshold", 3, 5, 5, 5},
    TrimCase{"sixthCutsToMax", 3, 5, 6, 3}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(IOSNavigationController, TrimmedAndPoppedViewsAreReleased)
{
    IOSNavigationController controller(3, 5);
    const auto views = pushViews(controller, 6);
    QList<QPointer<QQuickItem>> watched(views.begin(), views.end());
    controller.pop();
    // Six pushes under (3, 5) trim three views, and the pop releases one more; the test waits for
    // the pointers to clear rather than checking at once.
    waitUntil([&] { return watched.count(nullptr) == 4; });
    EXPECT_EQ(watched.count(nullptr), 4);  // three trimmed, one popped
}

TEST(IOSNavigationController, PopAndPopToRootMarkPopping)
{
    IOSNavigationController controller(20, 15);
    QSignalSpy popping(&controller, &IOSNavigationController::isPoppingChanged);
    controller.pop();  // empty: only the flag
    EXPECT_TRUE(controller.isPopping());
    EXPECT_EQ(popping.size(), 1);

    pushViews(controller, 5);
    // A push clears the popping flag left by the earlier pop.
    EXPECT_FALSE(controller.isPopping());
    controller.pop();
    EXPECT_TRUE(controller.isPopping());
    EXPECT_EQ(controller.stack().size(), 4);

    QSignalSpy changes(&controller, &IOSNavigationController::stackChanged);
    controller.popToRoot();
    EXPECT_EQ(changes.size(), 1);
    EXPECT_TRUE(controller.isAtRoot());
    controller.popToRoot();  // republishes the empty stack
    EXPECT_EQ(changes.size(), 2);
}

TEST(IOSNavigationController, EnvironmentGivesTheNearestControllerOrTheSharedOne)
{
    QQuickItem container;
    QQuickItem middle(&container);
    QQuickItem screen(&middle);
    EXPECT_EQ(RouterEnvironment::navigationControllerFor(&screen), IOSNavigationController::shared());
    EXPECT_EQ(IOSNavigationController::shared(), IOSNavigationController::shared());

    IOSNavigationController flow(20, 15);
    // The controller is set two levels above screen, yet the lookup finds it, so the search climbs
    // past the direct parent.
    RouterEnvironment::of(&container)->setIosNavigationController(&flow);
    EXPECT_EQ(RouterEnvironment::navigationControllerFor(&screen), &flow);
}
