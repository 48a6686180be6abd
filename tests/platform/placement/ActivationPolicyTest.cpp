/*
 * Checks WindowActivationPolicy through RecordingPresence, which keeps the last taskbar request
 * made for each window. In accessory mode, ordinary windows and dialogs are kept out of the
 * taskbar, including windows shown later and windows shown again after hiding; tool windows are
 * left alone. Without a tray host, accessory keeps windows in the taskbar, and a prohibited policy
 * reads back as regular.
 */
#include <QHash>
#include <QWindow>
#include <gtest/gtest.h>
#include <memory>

#include "platform/placement/ActivationPolicy.h"
#include "tests/support/Harness.h"

namespace {
// The last taskbar state asked for each window.
class RecordingPresence final : public TaskbarPresenceProtocol
{
public:
    // Each request overwrites the last one, so only the latest state per window is kept.
    void setSkipTaskbar(QWindow &window, bool skip) override { skips[&window] = skip; }
    QHash<const QWindow *, bool> skips;
};

class ActivationPolicyTest : public testing::Test
{
protected:
    std::unique_ptr<QWindow> window(Qt::WindowType type)
    {
        auto made = std::make_unique<QWindow>();
        made->setFlags(type);
        made->resize(100, 100);
        return made;
    }

    RecordingPresence presence;
    bool trayHost = true;
    // The policy asks for the tray host through a lambda that reads the field, so a test can
    // change trayHost after the policy is made.
    WindowActivationPolicy policy{presence, [this] { return trayHost; }};
};
} // namespace

TEST_F(ActivationPolicyTest, AnAccessoryKeepsOrdinaryWindowsOutOfTheTaskbarNowAndWhenShownLater)
{
    const auto main = window(Qt::Window);
    const auto popover = window(Qt::Tool);
    main->show();
    popover->show();

    policy.setActivationPolicy(ActivationPolicy::accessory);
    EXPECT_EQ(policy.activationPolicy(), ActivationPolicy::accessory);
    EXPECT_TRUE(presence.skips.value(main.get()));
    EXPECT_FALSE(presence.skips.contains(popover.get()));  // tool windows keep their own rules

    const auto later = window(Qt::Dialog);
    later->show();
    EXPECT_TRUE(presence.skips.value(later.get()));
    main->hide();
    // The records are cleared so the next check sees only the request made when the window is
    // shown again.
    presence.skips.clear();
    main->show();  // the window manager dropped the state on hiding
    EXPECT_TRUE(presence.skips.value(main.get()));

    policy.setActivationPolicy(ActivationPolicy::regular);
    // value() gives false both for a recorded false and for a window with no record.
    EXPECT_FALSE(presence.skips.value(main.get()));
    EXPECT_FALSE(presence.skips.value(later.get()));
}

TEST_F(ActivationPolicyTest, WithoutATrayHostAnAccessoryStaysInTheTaskbar)
{
    trayHost = false;
    const auto main = window(Qt::Window);
    main->show();
    policy.setActivationPolicy(ActivationPolicy::accessory);
    // With a default of true, this passes only if the policy recorded false for the window.
    EXPECT_EQ(presence.skips.value(main.get(), true), false);
}

TEST_F(ActivationPolicyTest, ProhibitedCountsAsRegular)
{
    // The policy goes to accessory first, so the prohibited request has a different mode to
    // replace.
    policy.setActivationPolicy(ActivationPolicy::accessory);
    policy.setActivationPolicy(ActivationPolicy::prohibited);
    EXPECT_EQ(policy.activationPolicy(), ActivationPolicy::regular);
}
