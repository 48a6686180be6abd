/*
 * Loads the popover's QML view on its own, in a window of the popover's size, with a recording
 * view model, the panel wiring and the tab strip set as its properties. StatusDriver puts the
 * connection services into named states, and the tests read the visible text, geometry and hover
 * state of items found by object name. The cases check the status line's text in each state, its
 * minimum width and layout, the height the tab strip takes from the panel, and how hover and click
 * work on the shortcuts. A parameterised case saves a picture of every status in each language and
 * scheme combination.
 */
#include <QQuickItem>
#include <gtest/gtest.h>

#include "app/connection/NotificationBus.h"
#include "app/menubar/PopoverWindow.h"
#include "app/menubar/StatusBarPanelWiring.h"
#include "app/menubar/StatusBarTabs.h"
#include "app/screen/ScreenWindow.h"
#include "app/window/TabBarManager.h"
#include "MenuBarDoubles.h"
#include "RecordingServices.h"
#include "tests/app/connection/StatusDriver.h"
#include "tests/support/ManualClock.h"
#include "tests/support/view/ViewFixture.h"

namespace {
// The popover's view on its own, in a window of the popover's size, over a recording view model.
class PopoverView
{
public:
    // The size is always the popover's; only language and scheme come from the options.
    explicit PopoverView(ViewOptions options = {})
        : fixture({.size = PopoverWindow::kSize, .arabic = options.arabic, .dark = options.dark})
    {
    }

    bool show()
    {
        // The QML reads its inputs by these property names; the result is false when loading
        // fails.
        return fixture.load(QStringLiteral("menubar/MenuStatusBarView.qml"), nullptr, viewModel.makeRouter(),
                            ViewProperties()
                                .with(QStringLiteral("viewModel"), &viewModel)
                                .with(QStringLiteral("connectionStatus"), &viewModel.connectionStatusManager())
                                .with(QStringLiteral("panel"), &wiring)
                                .with(QStringLiteral("tabs"), &tabs));
    }
    QString text(const char *name)
    {
        QQuickItem *item = fixture.item(QString::fromLatin1(name));
        // A missing or hidden item reads as an empty string, so an empty expectation checks that
        // the item is hidden or gone.
        return item && item->isVisible() ? item->property("text").toString() : QString();
    }
    bool lit(const char *symbol)
    {
        // Reads the shortcut's lit property, looked up by its symbol.
        return fixture.item(QStringLiteral("statusBarTab-") + QString::fromLatin1(symbol))->property("lit").toBool();
    }

    StatusDriver status;
    ManualClock clock;
    CallLog calls;
    // Members are built in order: the call log and clock before the state service that writes to
    // them, and status before the view model built over its services.
    TabBarManager tabBarManager{std::make_shared<RecordingStateService>(calls, clock)};
    RecordingPopoverViewModel viewModel{
        std::make_unique<ConnectionStatusManager>(status.vpnState, status.ip, status.auth), status.vpnState};
    StatusBarPanelWiring wiring{viewModel};
    // A picked tab is passed to the tab-bar manager, as the real popover does.
    StatusBarTabs tabs{tabBarManager, [this](Tab tab) { tabBarManager.activateMainWindowWithTab(tab); }};
    ViewFixture fixture;
};

class PopoverLooks : public testing::TestWithParam<ViewOptions> {};
} // namespace

TEST(MenuStatusBarView, WhileConnectedTheLineShowsTheIPOnlyAndPausedHidesIt)
{
    PopoverView view;
    // The state is set before the view loads, so the first binding already sees it.
    view.status.drive(QStringLiteral("connected"));
    ASSERT_TRUE(view.show());
    EXPECT_EQ(view.text("statusText"), QStringLiteral(" "));  // a blank line until the IP is known

    view.status.drive(QStringLiteral("connectedIP"));
    // Once the IP is known, the plain status text gives way to the label and address pair.
    EXPECT_EQ(view.text("statusText"), QString());
    EXPECT_EQ(view.text("statusIPLabel"), QStringLiteral("IP address:"));
    EXPECT_EQ(view.text("statusIP"), QStringLiteral("203.0.113.74"));

    // Pausing hides the address again and brings back the text.
    view.status.drive(QStringLiteral("pausedIP"));
    EXPECT_EQ(view.text("statusText"), QStringLiteral("VPN paused"));
    EXPECT_EQ(view.text("statusIP"), QString());
}

// A short text, or the IP pair, still takes 180 pt from the line's leading edge.
TEST(MenuStatusBarView, TheStatusTextIsAtLeast180Wide)
{
    PopoverView view;
    ASSERT_TRUE(view.show());
    // Each state's line is checked after the window grab has laid it out.
    for (const char *state : {"pausedIP", "connectedIP", "disconnected"}) {
        view.status.drive(QString::fromLatin1(state));
        ScreenWindow::grab(view.fixture.window());  // lays the line out
        for (const char *name : {"statusTextGroup", "statusIPGroup"}) {
            QQuickItem *group = view.fixture.item(QString::fromLatin1(name));
            if (!group || !group->isVisible())
                continue;  // the IP pair is made only with an IP
            // Each visible group is at least 180 wide and starts at x 0.
            EXPECT_GE(group->width(), 180) << state << " " << name;
            EXPECT_EQ(group->x(), 0) << state << " " << name;
        }
    }
    // the pair keeps together at the leading edge
    view.status.drive(QStringLiteral("connectedIP"));
    ScreenWindow::grab(view.fixture.window());
    QQuickItem *label = view.fixture.item(QStringLiteral("statusIPLabel"));
    QQuickItem *address = view.fixture.item(QStringLiteral("statusIP"));
    ASSERT_TRUE(label && address);
    // The address follows the label with a 2-pixel gap.
    EXPECT_DOUBLE_EQ(address->x(), label->x() + label->width() + 2);
}

TEST(MenuStatusBarView, ThePanelsPlaceLeavesTheStripsHeightBelowIt)
{
    PopoverView view;
    ASSERT_TRUE(view.show());
    QQuickItem *slot = view.fixture.item(QStringLiteral("panelSlot"));
    QQuickItem *strip = view.fixture.item(QStringLiteral("statusBarTabs"));
    ASSERT_TRUE(slot && strip);
    // The strip is 52 high, spans the whole width and ends at the window's bottom.
    EXPECT_EQ(strip->height(), 52);
    EXPECT_EQ(strip->width(), PopoverWindow::kSize.width());
    EXPECT_EQ(strip->mapToScene({0, strip->height()}).y(), PopoverWindow::kSize.height());
    // the panel's list ends above the strip, which lies over the panel's foot
    EXPECT_EQ(slot->mapToScene({0, slot->height()}).y(), PopoverWindow::kSize.height());
    // The slot's padding equals the strip's 52, and its content sits 2 above the slot's bottom.
    EXPECT_EQ(slot->property("bottomPadding").toInt(), 52);
    EXPECT_EQ(slot->property("contentBottomInset").toInt(), 2);
}

TEST(MenuStatusBarView, HoverLightsOneShortcutAndAClickPicksItsTab)
{
    PopoverView view;
    ASSERT_TRUE(view.show());
    QStringList heard;
    QObject observer;
    // The observer object scopes the subscription to this test.
    NotificationBus::shared().observe(NotificationBus::closeStatusBarPopover, &observer,
                                      [&](const QVariantMap &) { heard << QStringLiteral("close"); });

    ASSERT_TRUE(view.fixture.hover(QStringLiteral("statusBarTab-gear")));
    // Hovering a shortcut lights it, moving to another one darkens the first, and leaving the
    // strip darkens all of them.
    EXPECT_TRUE(view.lit("gear"));
    ASSERT_TRUE(view.fixture.hover(QStringLiteral("statusBarTab-person.circle")));
    EXPECT_TRUE(view.lit("person.circle"));
    EXPECT_FALSE(view.lit("gear"));
    ASSERT_TRUE(view.fixture.hover(QStringLiteral("statusLine")));
    EXPECT_FALSE(view.lit("person.circle"));

    ASSERT_TRUE(view.fixture.click(QStringLiteral("statusBarTab-bolt.horizontal.icloud")));
    pumpEvents();
    // One click gives exactly one close announcement and two throttled IP refreshes.
    EXPECT_EQ(heard, QStringList{QStringLiteral("close")});
    EXPECT_EQ(view.calls.calls.count(QStringLiteral("state.refreshMyIPThrottledForTabNavigation")), 2);
}

TEST_P(PopoverLooks, EveryStatusAndAHoveredShortcut)
{
    const ViewOptions options = GetParam();
    for (const char *name : StatusDriver::names()) {
        // A fresh view for each status, so no state carries over into the next picture.
        PopoverView view(options);
        view.status.drive(QString::fromLatin1(name));
        ASSERT_TRUE(view.show());
        // Only the connected-with-IP picture also shows a hovered shortcut.
        if (QLatin1String(name) == QLatin1String("connectedIP"))
            view.fixture.hover(QStringLiteral("statusBarTab-person.circle"));
        EXPECT_TRUE(view.fixture.save(QStringLiteral("popover-") + QString::fromLatin1(name)));
    }
}

// The language and scheme combinations make four suites. Parameter names may only hold letters,
// digits and underscores, so the suffix's dashes are replaced.
INSTANTIATE_TEST_SUITE_P(MenuStatusBarView, PopoverLooks,
                         testing::Values(ViewOptions{.arabic = false, .dark = false}, ViewOptions{.arabic = false, .dark = true},
                                         ViewOptions{.arabic = true, .dark = false}, ViewOptions{.arabic = true, .dark = true}),
                         [](const auto &info) { return info.param.suffix().replace(u'-', u'_').toStdString(); });
