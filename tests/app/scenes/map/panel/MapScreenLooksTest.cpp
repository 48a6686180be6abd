/*
 * Takes a picture of every look the map screen can be brought to, once as the full 900-wide screen
 * and once as the 246-wide popover panel, for each of four appearance options. Each case builds a
 * fresh scene with listedServers and makes its view model. It then brings the look in between two
 * settles, loads the view, saves the picture and checks that no hairline is missing.
 */
#include <QQuickItem>
#include <gtest/gtest.h>

#include "app/scenes/map/MapInputs.h"
#include "app/scenes/map/MapPopoverViewModel.h"
#include "app/scenes/map/MapRouter.h"
#include "app/scenes/map/MapScreenActions.h"
#include "app/scenes/map/panel/ConnectionPanelModel.h"
#include "tests/app/scenes/map/MapScene.h"
#include "tests/support/view/HairlineCheck.h"
#include "tests/support/view/ViewFixture.h"

using namespace Qt::StringLiterals;

namespace {
// One state of the screen: what the scene is brought to before the picture.
struct Look
{
    // Used in the saved picture's name and in failure messages.
    const char *name;
    // Called after the first settle and before the view loads, so the view opens on this state.
    std::function<void(MapScene &, MapViewModel &)> bring;
};

ServerObjectPtr find(MapScene &scene, const char *code)
{
    return scene.servers->serverObject(QString::fromLatin1(code));
}
void select(MapViewModel &viewModel, const ServerObjectPtr &location)
{
    viewModel.dispatchInput(MapViewModel::Input::SelectServer, QVariant::fromValue(location));
}

// Eight locations, with France having two cities. One entry has city and country names far longer
// than the rest.
QList<ServerObjectPtr> listedServers()
{
    return {MapScene::location(u"Paris"_s, u"France"_s, u"P1"_s, u"FRA"_s),
            MapScene::location(u"Lyon"_s, u"France"_s, u"L1"_s, u"FRA"_s),
            MapScene::location(u"Berlin"_s, u"Germany"_s, u"B1"_s, u"DEU"_s),
            MapScene::location(u"Dubai"_s, u"UAE"_s, u"D1"_s, u"ARE"_s),
            MapScene::location(u"Oslo"_s, u"Norway"_s, u"O1"_s, u"NOR"_s),
            MapScene::location(u"Rome"_s, u"Italy"_s, u"R1"_s, u"ITA"_s),
            MapScene::location(u"Tokyo"_s, u"Japan"_s, u"T1"_s, u"JPN"_s),
            MapScene::location(u"A city with a name far too long for one line"_s, u"Kingdom of Long Names"_s, u"K1"_s,
                               u"GBR"_s)};
}

// smartConnect changes nothing, so it pictures the default state. searchEmpty's query matches no
// listed city or country name.
const Look looks[] = {
    {"login", [](MapScene &scene, MapViewModel &) { scene.auth->setAuthorized(false); }},
    {"smartConnect", [](MapScene &, MapViewModel &) {}},
    {"connectingWithoutLocation", [](MapScene &scene, MapViewModel &) { scene.publish(VPNConnectionState::connecting()); }},
    {"connecting", [](MapScene &scene, MapViewModel &) { scene.publish(VPNConnectionState::connecting(find(scene, "T1"))); }},
    {"connected", [](MapScene &scene, MapViewModel &) { scene.publish(VPNConnectionState::connected(find(scene, "D1"))); }},
    {"paused",
     [](MapScene &scene, MapViewModel &) {
         scene.publish(VPNConnectionState::paused(find(scene, "O1"), PauseMode::fifteenMinutes));
     }},
    {"otherSelected",
     [](MapScene &scene, MapViewModel &viewModel) {
         scene.publish(VPNConnectionState::connected(find(scene, "O1")));
         select(viewModel, find(scene, "P1"));
     }},
    {"favourites",
     [](MapScene &scene, MapViewModel &viewModel) {
         viewModel.toggleFavorite(*find(scene, "R1"), false);
         viewModel.toggleFavorite(*find(scene, "B1"), true);
         scene.publish(VPNConnectionState::connected(find(scene, "R1")));
     }},
    {"search",
     [](MapScene &, MapViewModel &viewModel) { viewModel.dispatchInput(MapViewModel::Input::SearchServers, u"o"_s); }},
    {"searchSelected",
     [](MapScene &scene, MapViewModel &viewModel) {
         // Selected before searching, so the selection is already in place when the list filters.
         select(viewModel, find(scene, "O1"));
         viewModel.dispatchInput(MapViewModel::Input::SearchServers, u"o"_s);
     }},
    {"searchEmpty",
     [](MapScene &, MapViewModel &viewModel) { viewModel.dispatchInput(MapViewModel::Input::SearchServers, u"qqq"_s); }},
    {"noServers", [](MapScene &scene, MapViewModel &) { scene.servers->setServers({}); }},
};

// Parameterized by the appearance options; the window size is set per case inside the test.
class MapScreenLooks : public testing::TestWithParam<ViewOptions> {};
} // namespace

TEST_P(MapScreenLooks, EveryButtonStateAndListState)
{
    for (const Look &look : looks) {
        for (const bool popover : {false, true}) {
            MapScene scene;
            scene.servers->setServers(listedServers());
            // made before the window, so a popover's panel outlives what shows it
            std::unique_ptr<MapViewModel> made = scene.make();
            ViewOptions options = GetParam();
            options.size = popover ? QSize(246, 640) : QSize(900, 640);
            // Constructed after made, so it is destroyed before it and the window goes first.
            ViewFixture fixture(options);
            MapViewModel &viewModel = *made;
            // The panel gets the view model as its second argument and is passed by pointer into
            // both views.
            auto *panel = new ConnectionPanelModel(viewModel, &viewModel);
            MapScene::settle();
            look.bring(scene, viewModel);
            MapScene::settle();
            QQuickItem *shown = nullptr;
            if (popover) {
                // The popover panel loads with no view model or router of its own, so made stays
                // owned here; only the panel and two paddings are given as properties.
                shown = fixture.load(MapPopoverViewModel::kPanelView, nullptr, nullptr,
                                     ViewProperties()
                                         .with(u"panel"_s, panel)
                                         .with(u"bottomPadding"_s, 52)
                                         .with(u"contentBottomInset"_s, 2));
            } else {
                // The actions are made only for the full screen, which is the only view given
                // them.
                auto *actions = new MapScreenActions(viewModel, &viewModel);
                auto router = std::make_unique<MapRouter>(viewModel.router(), MapRouter::AlertActionHandler(), nullptr,
                                                          nullptr);
                // Here the view model and router move into the loaded view.
                shown = fixture.load(u"scenes/map/MapScreenView.qml"_s, std::move(made), std::move(router),
                                     ViewProperties().with(u"panel"_s, panel).with(u"actions"_s, actions));
            }
            ASSERT_NE(shown, nullptr) << look.name;
            MapScene::settle();
            // Picture names are panel- or map- followed by the look's name, e.g. map-connected.
            EXPECT_TRUE(fixture.save(QString::fromLatin1(popover ? "panel-" : "map-") + QString::fromLatin1(look.name)));
            // missingHairlines lists what it finds, so an empty list means every hairline is
            // drawn.
            EXPECT_EQ(missingHairlines(fixture.window()), QStringList()) << look.name;
        }
    }
}

// Covers all four combinations of Arabic and dark. The name generator swaps hyphens for
// underscores because gtest parameter names may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(MapScreenView, MapScreenLooks,
                         testing::Values(ViewOptions{.arabic = false, .dark = false}, ViewOptions{.arabic = false, .dark = true},
                                         ViewOptions{.arabic = true, .dark = false}, ViewOptions{.arabic = true, .dark = true}),
                         [](const auto &info) { return info.param.suffix().replace(u'-', u'_').toStdString(); });
