#include <QQmlComponent>
#include <QQmlEngine>
#include <gtest/gtest.h>
#include <memory>

#include "resources/assets/AssetCatalog.h"
#include "resources/assets/AssetNames.h"
#include "resources/assets/Palette.h"
#include "tests/support/Harness.h"

namespace {
// A colour the screens name by role, with its value in each appearance; an empty dark value
// stands for the named colour `darkAs` in the dark appearance.
struct RoleCase
{
    const char *role;
    const char *light;
    const char *dark;
    const char *darkAs = nullptr;
};

class PaletteRoles : public testing::TestWithParam<RoleCase>
{};

QColor screenColor(const char *role, Appearance appearance)
{
    return AssetNames::bundle().screenColor(QString::fromLatin1(role), appearance);
}
} // namespace

TEST_P(PaletteRoles, HoldTheirValueInEachAppearance)
{
    const RoleCase &c = GetParam();
    const AssetCatalog &catalog = AssetNames::bundle();
    EXPECT_EQ(screenColor(c.role, Appearance::light), QColor(QString::fromLatin1(c.light)));
    const QColor dark = c.darkAs ? catalog.color(QString::fromLatin1(c.darkAs), Appearance::dark)
                                 : QColor(QString::fromLatin1(c.dark));
    EXPECT_EQ(screenColor(c.role, Appearance::dark), dark);
}

INSTANTIATE_TEST_SUITE_P(Palette, PaletteRoles, testing::Values(
    // the connection status of the statistics cards: green wanted, yellow paused, red stopped
    RoleCase{"statusPaused", "#FFCC00", "#FFCC00"},
    RoleCase{"statusStopped", "#FF383C", "#FF383C"},
    RoleCase{"onStatusPaused", "#000000", "#000000"},
    RoleCase{"statusNoInternet", "#E53935", "#E53935"},
    RoleCase{"onAccent", "#FFFFFF", "#FFFFFF"},
    // the idle main button and pause control: white in light, the tables' background in dark
    RoleCase{"idleButtonFill", "#FFFFFF", "", "bgForTables"},
    RoleCase{"mainButtonTitle", "#686868", "#8CFFFFFF"},
    RoleCase{"mainButtonTitleHovered", "#000000", "#E5FFFFFF"},
    // the statistics tiles: white in light, the handle colour in dark
    RoleCase{"statisticsTile", "#FFFFFF", "", "handle"},
    RoleCase{"wideStatisticLabel", "#BF3C3C43", "", "secondaryText"},
    // the profile's control panel and sidebar tiles
    RoleCase{"helpCenterTile", "#D3F0FA", "#2F6F86"},
    RoleCase{"helpCenterSymbol", "#4092AD", "#39C5F4"},
    RoleCase{"multifactorTile", "#E5F8E7", "#245236"},
    RoleCase{"multifactorSymbol", "#60B266", "#83C088"},
    RoleCase{"contactUsTile", "#F3E7F6", "#5E4B8B"},
    RoleCase{"contactUsSymbol", "#9C7ABE", "#BA95DF"},
    RoleCase{"overviewTabTile", "#35A7FF", "#35A7FF"},
    RoleCase{"referralsTabTile", "#5DD77C", "#5DD77C"},
    // the support hub's flows
    RoleCase{"reportProblemTile", "#EEF1FF", "#5B63A6"},
    RoleCase{"reportProblemSymbol", "#6F7AE6", "#A5ADF6"},
    RoleCase{"suggestFeatureTile", "#E6F6FB", "#3A7C94"},
    RoleCase{"suggestFeatureSymbol", "#4F8FA6", "#7BC8E4"},
    RoleCase{"deleteAccountTile", "#FBE9E9", "#A05A5A"},
    RoleCase{"deleteAccountSymbol", "#D96C6C", "#FEA8A8"},
    // the map's marker tool tips, made see-through where they are drawn
    RoleCase{"markerTipConnecting", "#FF9500", "#FF9500"},
    RoleCase{"markerTipConnected", "#34C759", "#34C759"},
    RoleCase{"markerTipOrdinary", "#007AFF", "#007AFF"},
    // the diagnostic panel is dark in both appearances
    RoleCase{"debugPanelBackground", "#E6000000", "#E6000000"},
    RoleCase{"debugPanelText", "#FFFFFF", "#FFFFFF"},
    RoleCase{"debugBlue", "#3B8CFF", "#3B8CFF"},
    RoleCase{"debugOrange", "#FF9A1F", "#FF9A1F"},
    RoleCase{"debugPurple", "#B65CF0", "#B65CF0"},
    RoleCase{"debugYellow", "#F5D033", "#F5D033"},
    RoleCase{"debugGreen", "#34C86A", "#34C86A"},
    RoleCase{"debugRed", "#F2483E", "#F2483E"},
    RoleCase{"debugIndigo", "#6361E0", "#6361E0"},
    RoleCase{"debugCyan", "#5CCFF5", "#5CCFF5"},
    RoleCase{"debugMint", "#5DD3C9", "#5DD3C9"},
    RoleCase{"debugTeal", "#3DBFD6", "#3DBFD6"},
    RoleCase{"debugGray", "#8F9096", "#8F9096"},
    // shadows and the alert's backdrop, and a field's error
    RoleCase{"shadow", "#000000", "#000000"},
    RoleCase{"errorText", "#FF0000", "#FF0000"}),
    [](const auto &info) { return std::string(info.param.role); });

// A view reads every colour through one name, by its property or by a role a view model names.
TEST(Palette, AViewReadsANamedColourAndAScreenColourByRoleThroughOneName)
{
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    QQmlComponent component(&engine);
    component.setData(R"(
        import QtQml
        import Varnhold.Resources
        QtObject {
            property string role: "helpCenterTile"
            property var named: Assets.colors.mainBlue
            property var byRole: Assets.colors[role]
        })",
                      QUrl());
    const std::unique_ptr<QObject> object(component.create());
    ASSERT_TRUE(object) << component.errorString().toStdString();
    const AssetCatalog &catalog = AssetNames::bundle();
    Palette &palette = Palette::application();
    for (const Appearance appearance : {Appearance::dark, Appearance::light}) {
        palette.setAppearance(appearance);
        EXPECT_EQ(object->property("named").value<QColor>(), catalog.color(QStringLiteral("mainBlue"), appearance));
        EXPECT_EQ(object->property("byRole").value<QColor>(), screenColor("helpCenterTile", appearance));
    }
}
