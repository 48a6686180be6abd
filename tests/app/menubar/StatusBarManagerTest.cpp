/*
 * Tests StatusBarManager over a recording view model, a fake tray icon and fake services, with its
 * popover drawn through the product's loader. The icon's image follows the published connection
 * state and the desktop's colour scheme, and it arrives only after an event-loop turn. Clicks
 * toggle the popover and clear the alert before each opening. A focus loss closes it, and after a
 * loss to another application a click within kClosingClick does not reopen it. The menu-bar log
 * entries, a missing tray host, the palette repaint and the pure placement rule are checked as
 * well.
 */
#include <QWindow>
#include <gtest/gtest.h>

#include "PopoverFixture.h"
#include "resources/assets/AssetCatalog.h"
#include "resources/assets/AssetNames.h"
#include "resources/assets/Palette.h"

namespace {
QString imageOf(const ImageResource &resource, Appearance appearance)
{
    // Builds the expected path from the resource's own bundle for the given appearance.
    return resource.bundle->imagePath(resource.name, appearance);
}

struct IconCase
{
    const char *name;
    VPNConnectionState state;
    bool filled;
};

class IconFollowsTheState : public PopoverFixture, public testing::WithParamInterface<IconCase> {};

// One location, shared by every state that needs a server.
const ServerObjectPtr kServer = location(QStringLiteral("Oslo"), QStringLiteral("Norway"));
} // namespace

TEST_P(IconFollowsTheState, FilledWhileConnectedOrPausedInTheDesktopsForm)
{
    make();
    // Published after make(), then pumped so the icon can follow.
    status.vpnState.publish(GetParam().state);
    pumpEvents();
    // Only the connected and paused rows expect the filled icon.
    const ImageResource &icon = GetParam().filled ? AssetNames::menuAppIcon() : AssetNames::emptyTreyIcon();
    EXPECT_EQ(item.image(), imageOf(icon, Appearance::light));

    // trays do not tint: the desktop's dark scheme takes the dark form, whatever the theme
    Palette::application().setDark(false);
    // The palette stays light while the desktop turns dark, and the icon must take the dark form.
    scheme.set(true);
    pumpEvents();
    EXPECT_EQ(item.image(), imageOf(icon, Appearance::dark));
}

INSTANTIATE_TEST_SUITE_P(
    StatusBarManager, IconFollowsTheState,
    testing::Values(IconCase{"connected", VPNConnectionState::connected(kServer), true},
                    IconCase{"paused", VPNConnectionState::paused(kServer, PauseMode::oneHour), true},
                    IconCase{"connecting", VPNConnectionState::connecting(kServer), false},
                    IconCase{"switching", VPNConnectionState::switching(kServer), false},
                    IconCase{"disconnected", VPNConnectionState::disconnected(), false},
                    IconCase{"noInternet", VPNConnectionState::noInternet(), false}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(PopoverFixture, TheIconHasNoImageUntilTheFirstStateArrives)
{
    auto model = std::make_unique<RecordingPopoverViewModel>(
        std::make_unique<ConnectionStatusManager>(status.vpnState, status.ip, status.auth), status.vpnState);
    // Built directly rather than through make(), which would pump and let the image in.
    StatusBarManager made(std::move(model), item,
                          StatusBarManager::Parts{view.loader(), tabBarManager, scheme, presence, clock});
    EXPECT_TRUE(item.image().isEmpty());
    pumpEvents();
    EXPECT_EQ(item.image(), imageOf(AssetNames::emptyTreyIcon(), Appearance::light));
}

TEST_F(PopoverFixture, AClickOpensThePopoverClearingItsAlertFirstAndTheNextClosesIt)
{
    make();
    ASSERT_NE(manager->popover(), nullptr);
    EXPECT_FALSE(popover().isShown());

    item.click();
    EXPECT_TRUE(popover().isShown());
    // Exactly one call so far: the alert is cleared on opening, before anything else reaches the
    // view model.
    EXPECT_EQ(viewModel->calls, QStringList{QStringLiteral("clearAlert")});
    EXPECT_EQ(popover().window().size(), PopoverWindow::kSize);

    item.click();
    EXPECT_FALSE(popover().isShown());
    pumpEvents();
    // The open and close reach the log only after pumping.
    EXPECT_EQ(log.entries(), (QStringList{QStringLiteral("open"), QStringLiteral("close")}));

    // The third click reuses the built popover and clears the alert again.
    item.click();  // built once, shown again
    EXPECT_TRUE(popover().isShown());
    EXPECT_EQ(viewModel->calls.count(QStringLiteral("clearAlert")), 2);
}

TEST_F(PopoverFixture, FocusLeavingForAnotherApplicationClosesItAndItsClickDoesNotReopenIt)
{
    make();
    item.click();
    // A null target stands for focus moving to another application.
    popover().focusMoved(nullptr);  // the press on the icon took the focus away
    EXPECT_FALSE(popover().isShown());
    item.click();  // the same press's click
    EXPECT_FALSE(popover().isShown());
    pumpEvents();
    // The swallowed click logs nothing: one open and one close only.
    EXPECT_EQ(log.entries(), (QStringList{QStringLiteral("open"), QStringLiteral("close")}));

    // Advancing the manual clock by exactly kClosingClick is enough for the next click to open the
    // popover again.
    clock.advance(PopoverWindow::kClosingClick);
    item.click();
    EXPECT_TRUE(popover().isShown());
}

TEST_F(PopoverFixture, FocusMovingToAnotherWindowOfOursClosesItQuietly)
{
    make();
    QWindow other;
    item.click();
    // Focus moving to a window of ours closes the popover without a close entry and without arming
    // the click guard.
    popover().focusMoved(&other);
    EXPECT_FALSE(popover().isShown());
    item.click();  // a click of ours: it opens again at once
    EXPECT_TRUE(popover().isShown());
    pumpEvents();
    // Two opens and no close in the log.
    EXPECT_EQ(log.entries(), (QStringList{QStringLiteral("open"), QStringLiteral("open")}));
}

TEST_F(PopoverFixture, FocusChangesWhileClosedRecordNothing)
{
    make();
    // A focus change while the popover is closed neither logs nor arms the guard.
    popover().focusMoved(nullptr);
    item.click();
    EXPECT_TRUE(popover().isShown());  // not a closing click: nothing had closed
    pumpEvents();
    EXPECT_EQ(log.entries(), QStringList{QStringLiteral("open")});
}

TEST_F(PopoverFixture, WithoutATrayHostTheItemIsMadeAnywayAndSaysSo)
{
    // Set before make(), so the manager meets a missing host when it is built.
    item.hostAvailable = false;
    make();
    pumpEvents();
    // The only entry is notShowed, yet the popover is still made.
    EXPECT_EQ(log.entries(), QStringList{QStringLiteral("notShowed")});
    ASSERT_NE(manager->popover(), nullptr);
    item.click();  // a host that starts later docks the icon: it works then
    EXPECT_TRUE(popover().isShown());
}

TEST_F(PopoverFixture, TheAppearanceRepaintsThePopoverInThePalettesTheme)
{
    make();
    Palette::application().setDark(true);
    manager->updateAppearance();
    // Each call repaints the window with the palette's current background, in both directions.
    EXPECT_EQ(popover().window().color(), Palette::application().color(AssetNames::background()));
    Palette::application().setDark(false);
    manager->updateAppearance();
    EXPECT_EQ(popover().window().color(), Palette::application().color(AssetNames::background()));
}

namespace {
struct PopoverPlacementCase
{
    const char *name;
    QRect icon;
    QPoint pointer;
    QPoint expected;
};

// No fixture: placement is a static function of its inputs.
class PopoverPlacement : public testing::TestWithParam<PopoverPlacementCase> {};
} // namespace

TEST_P(PopoverPlacement, UnderTheIconElseThePointerInsideTheScreen)
{
    // A 1280 by 800 screen.
    const QRect screen(0, 0, 1280, 800);
    EXPECT_EQ(PopoverWindow::placement(GetParam().icon, GetParam().pointer, screen, PopoverWindow::kSize),
              GetParam().expected);
}

// With an icon rect, the popover sits under the icon (y 22 is the icon's bottom), is kept inside
// the screen (x 0 on the left), or goes above a tray at the bottom. With an empty icon rect, the
// pointer is used instead: y 31 is one below the pointer's 30, and a low pointer puts the popover
// above it.
INSTANTIATE_TEST_SUITE_P(
    PopoverWindow, PopoverPlacement,
    testing::Values(PopoverPlacementCase{"underTheIcon", {600, 0, 22, 22}, {}, {487, 22}},
                    PopoverPlacementCase{"clampedRight", {1256, 0, 22, 22}, {}, {1034, 22}},
                    PopoverPlacementCase{"clampedLeft", {2, 0, 22, 22}, {}, {0, 22}},
                    PopoverPlacementCase{"aboveABottomTray", {600, 778, 22, 22}, {}, {487, 57}},
                    PopoverPlacementCase{"underThePointer", {}, {700, 30}, {577, 31}},
                    PopoverPlacementCase{"aboveAPointerLow", {}, {700, 790}, {577, 69}}),
    [](const auto &info) { return std::string(info.param.name); });
