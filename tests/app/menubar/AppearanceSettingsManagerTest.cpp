/*
 * Checks how AppearanceSettingsManager applies a theme and an icon placement, using a fake desktop
 * colour scheme, a recording activation policy and the application palette. The ThemeTest fixture
 * builds the manager over those three objects. Its destructor resets the palette to light, because
 * the palette is shared across tests. darkAfter sets a theme and pumps events before reading the
 * palette, because the manager applies the theme on a later turn.
 */
#include <gtest/gtest.h>

#include "app/menubar/AppearanceSettingsManager.h"
#include "MenuBarDoubles.h"
#include "resources/assets/Palette.h"
#include "tests/support/Harness.h"

using namespace SettingsEntity;

namespace {
class ThemeTest : public testing::Test
{
protected:
    ~ThemeTest() override { palette.setDark(false); }

    bool darkAfter(AppTheme theme)
    {
        appearance.setupTheme(theme);
        pumpEvents();
        return palette.isDark();
    }

    Palette &palette = Palette::application();
    FakeColorScheme scheme;
    RecordingActivationPolicy policy;
    // Declared after palette, scheme and policy, so it is built after them and destroyed before
    // them.
    AppearanceSettingsManager appearance{scheme, policy, palette};
};
} // namespace

TEST_F(ThemeTest, SystemFollowsTheDesktopFromThenOnAndAForcedThemeDoesNot)
{
    scheme.set(true);
    EXPECT_TRUE(darkAfter(AppTheme::system));
    scheme.set(false);
    EXPECT_FALSE(palette.isDark());
    scheme.set(true);
    EXPECT_TRUE(palette.isDark());

    EXPECT_FALSE(darkAfter(AppTheme::light));
    scheme.set(false);
    // With the theme forced to light, desktop changes in either direction leave the palette light.
    scheme.set(true);
    EXPECT_FALSE(palette.isDark());

    EXPECT_TRUE(darkAfter(AppTheme::dark));
    scheme.set(false);
    EXPECT_TRUE(palette.isDark());

    EXPECT_FALSE(darkAfter(AppTheme::system));  // after dark: the desktop's light again
}

TEST_F(ThemeTest, ThemeAndPlacementRunOnALaterTurnInTheOrderTheyWereAsked)
{
    QStringList order;
    QObject listener;
    QObject::connect(&palette, &Palette::paletteChanged, &listener, [&] { order << QStringLiteral("theme"); });
    policy.onCall = [&](const QString &) { order << QStringLiteral("placement"); };
    appearance.setupTheme(AppTheme::dark);
    appearance.setupIconPlacement(AppIconLocation::menuBarOnly);
    // Nothing has run while the calls were made; both wait for the event loop.
    EXPECT_TRUE(order.isEmpty());
    pumpEvents();
    EXPECT_EQ(order, (QStringList{QStringLiteral("theme"), QStringLiteral("placement")}));
    // The menuBarOnly placement ends in the accessory activation policy.
    EXPECT_EQ(policy.policy, ActivationPolicy::accessory);
}
