/*
 * Tests the free functions of SettingsEntity. They cover how a stored icon placement text maps to
 * an AppIconLocation, that the raw values of tabs, themes and icon locations convert both ways,
 * and how themes pair with appearance options. They also check which texts keep the language they
 * were first read in and which are read again after the preferred languages change.
 */
#include <gtest/gtest.h>

#include "app/window/SettingsEntity.h"
#include "tests/support/PreferredLanguagesScope.h"

using namespace Qt::StringLiterals;
using namespace SettingsEntity;

namespace {
// One row of the placement table: name becomes the generated test's suffix, stored is the saved
// text or none, and expected is the location it must map to.
struct PlacementCase
{
    const char *name;
    std::optional<QString> stored;
    AppIconLocation expected;
};

class IconPlacement : public testing::TestWithParam<PlacementCase>
{};

TEST_P(IconPlacement, MapsTheStoredTextExactly)
{
    EXPECT_EQ(iconLocation(GetParam().stored), GetParam().expected);
}

// Only the exact texts "menuBarOnly" and "dockOnly" pick a single place. Absent, empty and the
// differently cased "MenuBarOnly" all fall back to both.
INSTANTIATE_TEST_SUITE_P(SettingsEntity, IconPlacement,
                         testing::Values(PlacementCase{"absent", std::nullopt, AppIconLocation::both},
                                         PlacementCase{"empty", u""_s, AppIconLocation::both},
                                         PlacementCase{"both", u"both"_s, AppIconLocation::both},
                                         PlacementCase{"menuBarOnly", u"menuBarOnly"_s, AppIconLocation::menuBarOnly},
                                         PlacementCase{"dockOnly", u"dockOnly"_s, AppIconLocation::dockOnly},
                                         PlacementCase{"otherCase", u"MenuBarOnly"_s, AppIconLocation::both}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(SettingsEntity, RawValuesGoBothWaysAndAnythingElseIsNoValue)
{
    for (Tabs tab : allTabs())
        EXPECT_EQ(tabFromRawValue(rawValue(tab)), tab);
    // Raw value 2 is the appearance tab, while 3 and -1 match no tab and give no value.
    EXPECT_EQ(tabFromRawValue(2), Tabs::appearance);
    EXPECT_EQ(tabFromRawValue(3), std::nullopt);
    EXPECT_EQ(tabFromRawValue(-1), std::nullopt);
    for (AppTheme theme : allThemes())
        EXPECT_EQ(appThemeFromRawValue(rawValue(theme)), theme);
    // Theme raw values match with case, so "Dark" gives no theme.
    EXPECT_EQ(appThemeFromRawValue(u"Dark"_s), std::nullopt);
    for (AppIconLocation location : allIconLocations())
        EXPECT_EQ(appIconLocationFromRawValue(rawValue(location)), location);
}

TEST(SettingsEntity, ThemesMatchTheStoredAppearanceByPosition)
{
    EXPECT_EQ(appearanceOption(AppTheme::system), AppearanceOption::system);
    EXPECT_EQ(appearanceOption(AppTheme::light), AppearanceOption::light);
    EXPECT_EQ(appearanceOption(AppTheme::dark), AppearanceOption::dark);
    // Going through appTheme and back must return every option unchanged, so the two mappings pair
    // one to one.
    for (AppearanceOption option : AppearanceOption::allCases())
        EXPECT_EQ(appearanceOption(appTheme(option)), option);
}

// Strings::General::title is read under English and then compared under Arabic. It must stay the
// same, while title(tab) and displayName are read anew and change.
TEST(SettingsEntity, StaticTextsKeepTheirFirstLanguageWhileTitlesFollowTheSwitch)
{
    QString general;
    QString englishTab;
    {
        PreferredLanguagesScope english({u"en"_s});
        general = Strings::General::title();
        englishTab = title(Tabs::appearance);
        EXPECT_EQ(displayName(AppTheme::dark), u"Dark"_s);
    }
    PreferredLanguagesScope arabic({u"ar"_s});
    EXPECT_EQ(Strings::General::title(), general);
    EXPECT_NE(title(Tabs::appearance), englishTab);
    EXPECT_NE(displayName(AppTheme::dark), u"Dark"_s);
}
} // namespace
