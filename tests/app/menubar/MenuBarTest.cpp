/*
 * Google Test cases for MenuBar built over a dependency context of fakes, with windows the tests
 * open. The fixture registers the fake services in the context, and MenuBar gets factories that
 * hand the fixture pointers to the status item and view model it makes. Icon placement goes
 * through AppearanceSettingsManager: it sets the activation policy on a later event-loop turn,
 * then shows or hides the icon. Other cases cover the close policy of a watched main window and
 * how a picked tab raises one of the open windows. The shared ApplicationHiding state is reset
 * after each test.
 */
#include <QGuiApplication>
#include <QQuickItem>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include "app/menubar/AppearanceSettingsManager.h"
#include "app/menubar/MenuBar.h"
#include "app/menubar/PopoverWindow.h"
#include "app/menubar/StatusBarManager.h"
#include "app/shell/WindowDelegate.h"
#include "app/window/ApplicationHiding.h"
#include "app/window/TabBarManager.h"
#include "core/settings/UserDefaultsStorageProtocol.h"
#include "MenuBarDoubles.h"
#include "RecordingServices.h"
#include "resources/assets/Palette.h"
#include "tests/support/doubles/FakeAuthService.h"
#include "tests/support/doubles/FakeIPMonitoringService.h"
#include "tests/support/doubles/FakeVPNStateService.h"
#include "tests/support/FindItem.h"
#include "tests/support/ManualClock.h"
#include "tests/support/view/ViewFixture.h"

using namespace SettingsEntity;

namespace {
// The menu bar over a container of fakes, with the windows a test opens.
class MenuBarTest : public testing::Test
{
protected:
    MenuBarTest()
    {
        // Lazy factories let the menu bar's context resolve the fixture's own fakes, so the tests
        // can drive those same objects.
        core.context.registerLazy<VPNStateServiceProtocol>([this] { return vpnState; });
        core.context.registerLazy<IPMonitoringServiceProtocol>([this] { return ip; });
        core.context.registerLazy<AuthServiceProtocol>([this] { return auth; });
        // TabBarManager is built on resolve from whatever StateServiceProtocol the recording core
        // provides.
        core.context.registerLazy<TabBarManager>(
            [this] { return std::make_shared<TabBarManager>(core.context.resolve<StateServiceProtocol>()); });
    }
    ~MenuBarTest() override
    {
        // Windows are owned by the fixture list. ApplicationHiding is process-wide, so it is
        // unhidden here to keep one test's hide from reaching the next.
        qDeleteAll(windows);
        ApplicationHiding::shared().unhide();
    }

    // Lower-case, so Google Test does not call it; each test calls it itself, and tests of
    // behaviour before set-up leave it out. Pumping lets the work queued during set-up run, such
    // as the icon's first image.
    void setUp()
    {
        menuBar.setupStatusBar();
        pumpEvents();
    }
    TabBarManager &tabBarManager() { return *core.context.resolve<TabBarManager>(); }
    PopoverWindow &popover() { return *menuBar.statusBarManager()->popover(); }

    // The object name is the identifier the window activation looks for, and the title is its
    // fallback; shown is false for windows that start hidden.
    QWindow *window(const QString &identifier, const QString &title, bool shown = true)
    {
        auto *made = new QWindow;
        made->setObjectName(identifier);
        made->setTitle(title);
        made->resize(300, 200);
        if (shown)
            made->show();
        windows.append(made);
        return made;
    }

    // Clicks a tab shortcut in the open popover, as the pointer would.
    void clickTab(const QString &symbol)
    {
        // The shortcut is found by its object name; the ASSERT returns from this helper only, so a
        // caller still continues after a miss.
        QQuickItem *button = findItem(popover().window().contentItem(), QStringLiteral("statusBarTab-") + symbol);
        ASSERT_NE(button, nullptr);
        // The button's centre is mapped to scene coordinates because the synthetic click is given
        // in the popover window's coordinates.
        const QPointF centre = button->mapToScene(QPointF(button->width() / 2, button->height() / 2));
        QTest::mouseClick(&popover().window(), Qt::LeftButton, {}, centre.toPoint());
    }

    // Members are built in declaration order: the clock comes before core, and scheme, policy,
    // presence and appearance come before menuBar, which takes references to them.
    ViewFixture view;
    ManualClock clock;
    RecordingCore core{clock};
    std::shared_ptr<FakeVPNStateService> vpnState = std::make_shared<FakeVPNStateService>();
    std::shared_ptr<FakeIPMonitoringService> ip = std::make_shared<FakeIPMonitoringService>();
    std::shared_ptr<FakeAuthService> auth = std::make_shared<FakeAuthService>(true);
    FakeColorScheme scheme;
    RecordingActivationPolicy policy;
    NoTaskbar presence;
    AppearanceSettingsManager appearance{scheme, policy, Palette::application()};
    // Counts status-item factory calls, so a test can prove only one item was made.
    int itemsMade = 0;
    FakeStatusItem *item = nullptr;
    RecordingPopoverViewModel *viewModel = nullptr;
    // The item factory counts itself and stores the raw pointer in item; the view-model factory
    // stores its pointer in viewModel. Both stay null until MenuBar calls them.
    MenuBar menuBar{core.context,
                    view.engine(),
                    appearance,
                    {scheme, policy, presence, clock},
                    [this] {
                        ++itemsMade;
                        auto made = std::make_unique<FakeStatusItem>();
                        item = made.get();
                        return made;
                    },
                    [this] {
                        auto made = std::make_unique<RecordingPopoverViewModel>(
                            std::make_unique<ConnectionStatusManager>(*vpnState, *ip, *auth), *vpnState);
                        viewModel = made.get();
                        return made;
                    },
                    QString()};
    QList<QWindow *> windows;
};
} // namespace

TEST_F(MenuBarTest, TheSetUpRunsOnceAndMakesOneItemAndOnePopover)
{
    // The icon counts as not shown before set-up, because no item exists yet.
    EXPECT_FALSE(menuBar.isStatusItemShown());
    setUp();
    StatusBarManager *first = menuBar.statusBarManager();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(first->popover(), nullptr);
    // A second set-up must reuse the first manager and must not call the item factory again.
    menuBar.setupStatusBar();
    EXPECT_EQ(menuBar.statusBarManager(), first);
    EXPECT_EQ(itemsMade, 1);
    EXPECT_TRUE(menuBar.isStatusItemShown());
    EXPECT_FALSE(item->image().isEmpty());
}

namespace {
struct PlacementRow
{
    // Also used as the test-name suffix.
    const char *name;
    AppIconLocation location;
    ActivationPolicy policy;
    bool itemShown;
};

class Placement : public MenuBarTest, public testing::WithParamInterface<PlacementRow> {};
} // namespace

TEST_P(Placement, SetsThePolicyFirstThenShowsOrHidesTheIcon)
{
    setUp();
    // Drops the policy calls made during set-up, so only the placement's own call remains.
    policy.calls.clear();
    appearance.setupIconPlacement(GetParam().location);
    EXPECT_TRUE(policy.calls.isEmpty());  // on a later turn
    pumpEvents();
    // Exactly one call, carrying the row's policy.
    EXPECT_EQ(policy.calls, QStringList{QStringLiteral("setActivationPolicy %1").arg(int(GetParam().policy))});
    EXPECT_EQ(item->isVisible(), GetParam().itemShown);
    EXPECT_EQ(menuBar.isStatusItemShown(), GetParam().itemShown);
}

// both gives regular with the icon shown, menuBarOnly gives accessory with it shown, and dockOnly
// gives regular with it hidden.
INSTANTIATE_TEST_SUITE_P(AppearanceSettingsManager, Placement,
                         testing::Values(PlacementRow{"both", AppIconLocation::both, ActivationPolicy::regular, true},
                                         PlacementRow{"menuBarOnly", AppIconLocation::menuBarOnly,
                                                      ActivationPolicy::accessory, true},
                                         PlacementRow{"dockOnly", AppIconLocation::dockOnly, ActivationPolicy::regular,
                                                      false}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(MenuBarTest, DockOnlyThenBothHidesAndShowsTheIconAgainAndTheApplicationStaysRegular)
{
    setUp();
    appearance.setupIconPlacement(AppIconLocation::dockOnly);
    pumpEvents();
    EXPECT_FALSE(item->isVisible());
    appearance.setupIconPlacement(AppIconLocation::both);
    pumpEvents();
    EXPECT_TRUE(item->isVisible());
    // Neither placement may pass through accessory.
    EXPECT_FALSE(policy.calls.contains(QStringLiteral("setActivationPolicy %1").arg(int(ActivationPolicy::accessory))));
}

TEST_F(MenuBarTest, AStoredDockOnlyHidesTheIconWhenItIsMade)
{
    // The stored placement is written before set-up, so the item is hidden as soon as it is made.
    core.settings->setIconPlacement(QStringLiteral("dockOnly"));
    setUp();
    EXPECT_FALSE(item->isVisible());
    EXPECT_FALSE(menuBar.isStatusItemShown());
}

TEST_F(MenuBarTest, APlacementBeforeTheSetUpReachesThePolicyOnly)
{
    // Without set-up, the placement still reaches the activation policy but no item is made.
    appearance.setupIconPlacement(AppIconLocation::menuBarOnly);
    pumpEvents();
    EXPECT_EQ(policy.policy, ActivationPolicy::accessory);
    EXPECT_EQ(item, nullptr);
}

TEST_F(MenuBarTest, WithoutATrayHostTheIconDoesNotCountAsShown)
{
    setUp();
    // isStatusItemShown consults the host on each call, so this change counts without pumping
    // events.
    item->hostAvailable = false;
    EXPECT_FALSE(menuBar.isStatusItemShown());
}

// Closing the main window hides the application while the icon offers the way back, and
// minimises the window otherwise.
TEST_F(MenuBarTest, TheClosePolicyFollowsTheIcon)
{
    setUp();
    QWindow *main = window(QStringLiteral("mainWindow"), QStringLiteral("Varnhold"));
    // The delegate asks the menu bar on every close whether the icon is shown.
    WindowDelegate delegate([this] { return menuBar.isStatusItemShown(); });
    delegate.watch(*main);

    main->close();
    EXPECT_FALSE(main->isVisible());
    EXPECT_TRUE(ApplicationHiding::shared().isHidden());
    // Unhiding must bring the hidden main window back.
    ApplicationHiding::shared().unhide();
    EXPECT_TRUE(main->isVisible());

    // With the icon gone, a close minimises the window instead of hiding the application.
    appearance.setupIconPlacement(AppIconLocation::dockOnly);
    pumpEvents();
    main->close();
    EXPECT_TRUE(main->isVisible());
    EXPECT_TRUE(main->windowStates() & Qt::WindowMinimized);
    EXPECT_FALSE(ApplicationHiding::shared().isHidden());
}

// A tab picked in the popover while the application is hidden: the road through the strip,
// the tab-bar manager and the window activation.
TEST_F(MenuBarTest, APickedTabBringsTheHiddenApplicationBackOnThatTab)
{
    setUp();
    QWindow *main = window(QStringLiteral("mainWindow"), QStringLiteral("Varnhold"));
    ApplicationHiding::shared().hide();
    ASSERT_FALSE(main->isVisible());
    // Set directly so that no call is recorded; this stands for a menu-bar-only placement.
    policy.policy = ActivationPolicy::accessory;  // "menuBarOnly"
    item->click();
    ASSERT_TRUE(popover().isShown());
    // Clearing both recorders leaves only what the tab pick causes.
    item->calls.clear();
    core.log.calls.clear();

    clickTab(QStringLiteral("person.circle"));
    // The raise is waited for rather than pumped a fixed number of times.
    ASSERT_TRUE(waitUntil([&] { return main->isVisible(); }));
    pumpEvents();
    EXPECT_EQ(tabBarManager().currentTab(), Tab::profile);
    EXPECT_FALSE(ApplicationHiding::shared().isHidden());
    EXPECT_EQ(QGuiApplication::focusWindow(), main);
    EXPECT_EQ(policy.policy, ActivationPolicy::accessory);  // raised without joining the taskbar
    // The state refresh is asked for twice by the one pick.
    EXPECT_EQ(core.log.calls.count(QStringLiteral("state.refreshState")), 2);
    EXPECT_TRUE(item->calls.contains(QStringLiteral("setImage")));  // the appearance followed
}

TEST_F(MenuBarTest, ATabSentBeforeTheSetUpRaisesNothing)
{
    // The window starts hidden, and with no set-up nothing should show it.
    QWindow *main = window(QStringLiteral("mainWindow"), QStringLiteral("Varnhold"), false);
    tabBarManager().activateMainWindowWithTab(Tab::settings);
    pumpEvents();
    EXPECT_FALSE(main->isVisible());
}

namespace {
// Which of the windows the activation brings forward, by their order of opening.
struct RaiseRow
{
    const char *name;
    // Opened in this order and appended to windows, so raised indexes this list.
    std::vector<std::tuple<const char *, const char *, bool>> windows;  // identifier, title, shown
    // Index into the opened rows. The decoy is opened after them, so -1 means focus must stay on
    // the decoy.
    int raised;                                                         // -1: none
};

class RaisePass : public MenuBarTest, public testing::WithParamInterface<RaiseRow> {};
} // namespace

TEST_P(RaisePass, TheFirstPassThatFindsAWindowRaisesIt)
{
    setUp();
    for (const auto &[identifier, title, shown] : GetParam().windows)
        window(QString::fromLatin1(identifier), QString::fromLatin1(title), shown);
    // A window with no identifier and an unrelated title takes the focus first, so the check can
    // tell a raise from no raise.
    QWindow *decoy = window({}, QStringLiteral("Elsewhere"));
    decoy->requestActivate();
    pumpEvents();

    // Two pumps follow before anything is checked.
    tabBarManager().activateMainWindowWithTab(Tab::statistics);
    pumpEvents();
    pumpEvents();
    // The tab is switched even when no window is raised.
    EXPECT_EQ(tabBarManager().currentTab(), Tab::statistics);
    if (GetParam().raised < 0) {
        EXPECT_EQ(QGuiApplication::focusWindow(), decoy);
        return;
    }
    QWindow *expected = windows[GetParam().raised];
    EXPECT_TRUE(expected->isVisible());
    EXPECT_EQ(QGuiApplication::focusWindow(), expected);
}

// An identified window beats a visible titled one and is shown again if hidden. With no
// identifier, the hidden window whose title carries the name used by the other rows is raised over
// the visible "Other". Of two identified windows the first opened wins, and with no match focus
// stays on the decoy.
INSTANTIATE_TEST_SUITE_P(
    WindowActivation, RaisePass,
    testing::Values(RaiseRow{"visibleMainWindow", {{"", "Varnhold", true}, {"mainWindow", "Main", true}}, 1},
                    // the identified window wins over a visible titled one, and is shown again
                    RaiseRow{"hiddenMainWindow", {{"", "Varnhold", true}, {"mainWindow", "Main", false}}, 1},
                    RaiseRow{"titledOnly", {{"", "Other", true}, {"", "Varnhold duplicate", false}}, 1},
                    RaiseRow{"firstOfTwoMainWindows", {{"mainWindow", "A", true}, {"mainWindow", "B", true}}, 0},
                    RaiseRow{"none", {{"", "Other", true}}, -1}),
    [](const auto &info) { return std::string(info.param.name); });
