/*
 * Tests the map view model against a `MapScene`. The first output is built from defaults, and the
 * services' values arrive only after a turn of the event loop. The update fields depend on the
 * build in use and on the automatic-update setting. Favourites written through one view model
 * reach every view model, and one handler run publishes exactly one change. Inputs without their
 * payload are dropped, and nothing reaches a view model that has been destroyed. The camera, zoom
 * and debug-request outputs are checked on the manual clock.
 */
#include <QSignalSpy>
#include <gtest/gtest.h>

#include "app/connection/NotificationBus.h"
#include "core/model/SystemTypes.h"
#include "MapScene.h"
#include "tests/support/Harness.h"
#include "tests/support/LogCapture.h"

namespace {

// Each test runs in the build it names; the process goes back to its own afterwards.
class DistributionScope
{
public:
    // Sets the build type for the whole process; the destructor clears it, so later tests see the
    // default again.
    explicit DistributionScope(AppDistributionType type) { AppDistributionType::setCurrent(type); }
    // Declare each view model after this scope object, so the view model is destroyed before the
    // build type is reset.
    ~DistributionScope() { AppDistributionType::setCurrent(std::nullopt); }
};

class MapViewModelBindings : public testing::Test
{
protected:
    MapScene scene;
    // Both locations come from `MapScene::location`, so they share a coordinate and differ only in
    // their names and codes.
    const ServerObjectPtr berlin = MapScene::location(QStringLiteral("Berlin"), QStringLiteral("Germany"),
                                                      QStringLiteral("BER"), QStringLiteral("DEU"));
    const ServerObjectPtr zurich = MapScene::location(QStringLiteral("Zurich"), QStringLiteral("Switzerland"),
                                                      QStringLiteral("ZRH"), QStringLiteral("CHE"));
};

} // namespace

TEST_F(MapViewModelBindings, StartsFromTheInitialOutputAndTakesUpTheServicesATurnLater)
{
    // The services are filled before `make`, yet the output is expected to stay at its defaults
    // until `settle` runs.
    DistributionScope build(AppDistributionType::appStore);
    scene.store->setAutoUpdateAppEnable(true);
    scene.appUpdate->result = {false, QString(), std::nullopt};
    scene.servers->setServers({berlin});
    scene.ip->send(QStringLiteral("203.0.113.7"));
    scene.account->setTestUser(true);

    const auto viewModel = scene.make();

    const MapViewModel::Output &output = viewModel->output();
    const ConnectionPanelState &panel = output.connectionPanelState;
    EXPECT_EQ(output.mapState, MapState());
    EXPECT_FALSE(panel.isLoggedIn || panel.isConnected || panel.isConnecting || panel.isSwitching || panel.isPaused);
    EXPECT_EQ(panel.selectedSegment, ServerListSegment::favorites);
    EXPECT_FALSE(panel.selectedServer || panel.connectedServer);
    EXPECT_TRUE(panel.allServers.isEmpty() && panel.displayedServers.isEmpty() && panel.recentConnections.isEmpty()
                && panel.favoriteServers.isEmpty() && panel.searchCountryGroups.isEmpty() && panel.searchCities.isEmpty());
    EXPECT_TRUE(panel.searchText.isEmpty());
    EXPECT_FALSE(panel.isSearchActive);
    // Only the stored auto-update setting is read synchronously; every other field below waits for
    // a queued delivery.
    EXPECT_TRUE(panel.autoCheckForUpdatesIsOn) << "the stored setting is read at once";
    EXPECT_FALSE(panel.updateAvailable || panel.updateVersion || panel.updateDownloadUrl);
    EXPECT_TRUE(output.mapAnnotations.isEmpty());
    EXPECT_TRUE(output.debugInfo.isEmpty() && output.currentIP.isEmpty());
    EXPECT_EQ(output.currentVPNState, VPNConnectionState::disconnected());
    EXPECT_FALSE(output.showGatewaySelector || output.isTestUser || output.updateAvailable || output.updateDownloadUrl);

    MapScene::settle();
    EXPECT_TRUE(viewModel->output().connectionPanelState.isLoggedIn);
    EXPECT_EQ(viewModel->output().connectionPanelState.allServers, QList<ServerObjectPtr>{berlin});
    EXPECT_EQ(viewModel->output().currentIP, QStringLiteral("203.0.113.7"));
    EXPECT_TRUE(viewModel->output().isTestUser);
    // In the store build with automatic updates on, the store check's result (no update) is taken
    // up, so this is false rather than unset.
    EXPECT_EQ(viewModel->output().updateAvailable, false);
}

TEST_F(MapViewModelBindings, TheDirectBuildTakesTheUpdatersPresentValueDuringSetUp)
{
    DistributionScope build(AppDistributionType::direct);
    scene.store->setAutoUpdateAppEnable(true);
    // In the direct build the updater's present value is read while the view model is set up, so
    // no `settle` is needed before the checks.
    scene.updater->announce({true, QStringLiteral("2.4.0"), std::nullopt, 0});

    const auto viewModel = scene.make();

    EXPECT_EQ(viewModel->output().updateAvailable, true);
    EXPECT_EQ(viewModel->output().updateVersion, QStringLiteral("2.4.0"));
    EXPECT_EQ(viewModel->output().connectionPanelState.updateVersion, QStringLiteral("2.4.0"));
}

TEST_F(MapViewModelBindings, AnAbsentAddressIsSkippedAndTheLastOneStays)
{
    const auto viewModel = scene.make();
    scene.ip->send(QStringLiteral("198.51.100.4"));
    MapScene::settle();
    // An empty address is skipped, so the last real address stays on display.
    scene.ip->send(std::nullopt);
    MapScene::settle();
    EXPECT_EQ(viewModel->output().currentIP, QStringLiteral("198.51.100.4"));
}

namespace {

// The update fields through the updater's results and the automatic-update switch, in both builds.
struct UpdateCase
{
    const char *name;
    AppDistributionType build;
    bool autoUpdateAtStart;
    // Set only for the direct cases; it is announced after the first `settle`.
    std::optional<SparkleUpdateInfo> announced;  // the updater's result after set-up (direct)
    UpdateCheckResult storeResult;               // the store check's result (store build)
    std::optional<bool> switchTo;                // the setting written afterwards
    // `std::nullopt` means the field was never set, as when the store build skips its check.
    std::optional<bool> expectedAvailable;
    QString expectedVersion;
    // How many "appUpdate.checkForUpdates" entries the log should hold, that is, how many store
    // checks ran.
    int storeChecks;
};

void PrintTo(const UpdateCase &c, std::ostream *out)
{
    *out << c.name;
}

class UpdateFields : public testing::TestWithParam<UpdateCase>
{
};

} // namespace

TEST_P(UpdateFields, FollowTheResultsAndTheSwitch)
{
    const UpdateCase &c = GetParam();
    DistributionScope build(c.build);
    MapScene scene;
    scene.store->setAutoUpdateAppEnable(c.autoUpdateAtStart);
    scene.appUpdate->result = c.storeResult;
    const auto viewModel = scene.make();
    MapScene::settle();
    if (c.announced)
        scene.updater->announce(*c.announced);
    if (c.switchTo) {
        scene.store->setAutoUpdateAppEnable(*c.switchTo);
        MapScene::settle();
    }

    const MapViewModel::Output &output = viewModel->output();
    EXPECT_EQ(output.updateAvailable, c.expectedAvailable);
    EXPECT_EQ(output.connectionPanelState.updateAvailable, c.expectedAvailable);
    EXPECT_EQ(output.updateVersion, c.expectedVersion);
    EXPECT_FALSE(output.updateDownloadUrl || output.connectionPanelState.updateDownloadUrl);
    EXPECT_EQ(scene.log.count(QStringLiteral("appUpdate.checkForUpdates")), c.storeChecks);
}

INSTANTIATE_TEST_SUITE_P(
    MapViewModel, UpdateFields,
    testing::Values(
        UpdateCase{"directOffered", AppDistributionType::direct, true, SparkleUpdateInfo{true, "3.0", {}, 0}, {}, {},
                   true, "3.0", 0},
        UpdateCase{"directSwitchedOffKeepsTheVersion", AppDistributionType::direct, true,
                   SparkleUpdateInfo{true, "3.0", {}, 0}, {}, false, false, "3.0", 0},
        UpdateCase{"directOffHidesTheOffer", AppDistributionType::direct, false, SparkleUpdateInfo{true, "3.0", {}, 0},
                   {}, {}, false, "", 0},
        UpdateCase{"directSwitchedOnShowsTheStoredOffer", AppDistributionType::direct, false,
                   SparkleUpdateInfo{true, "3.0", {}, 0}, {}, true, true, "3.0", 0},
        UpdateCase{"directSwitchedOnWithoutAnOffer", AppDistributionType::direct, false,
                   SparkleUpdateInfo{false, "", {}, 0}, {}, true, false, "", 0},
        UpdateCase{"storeChecksWhenOn", AppDistributionType::appStore, true, {},
                   UpdateCheckResult{true, "3.1", QStringLiteral("https://example.com/dl")}, {}, true, "3.1", 1},
        UpdateCase{"storeOffChecksNothingEvenWhenSwitchedOn", AppDistributionType::appStore, false, {},
                   UpdateCheckResult{true, "3.1", {}}, true, std::nullopt, "", 0},
        UpdateCase{"storeSwitchedOffHidesTheOffer", AppDistributionType::appStore, true, {},
                   UpdateCheckResult{true, "3.1", {}}, false, false, "3.1", 1}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(MapViewModelBindings, TheUpdateButtonInstallsOrOpensTheStorePage)
{
    {
        DistributionScope build(AppDistributionType::direct);
        const auto viewModel = scene.make();
        viewModel->handleUpdateButtonTapped();
        // In the direct build the tap calls the updater synchronously, with no event-loop turn.
        EXPECT_EQ(scene.log, QStringList{QStringLiteral("updater.installUpdate")});
    }
    scene.log.clear();
    {
        DistributionScope build(AppDistributionType::appStore);
        const auto viewModel = scene.make();
        viewModel->handleUpdateButtonTapped();
        // The store-build path takes a turn, so the log is read only after `settle`.
        MapScene::settle();
        EXPECT_EQ(scene.log, QStringList{QStringLiteral("appUpdate.refreshRemoteConfigAndOpenUpdate")});
    }
}

// Two view models over one scene share the same settings store, as the map tab and the popover do.
TEST_F(MapViewModelBindings, FavouritesWrittenByEitherViewModelReachBoth)
{
    scene.servers->setServers({berlin, zurich});
    const auto mapTab = scene.make();
    const auto popover = scene.make();
    MapScene::settle();
    QSignalSpy published(popover.get(), &MapViewModel::favoriteServersPublishedChanged);

    mapTab->toggleFavorite(*zurich, false);
    // The toggle writes the store, and the published list changes only after a turn, on both view
    // models.
    EXPECT_TRUE(mapTab->favoriteServersPublished().isEmpty()) << "favourites are published a turn later";
    MapScene::settle();

    for (const auto *viewModel : {mapTab.get(), popover.get()}) {
        EXPECT_EQ(viewModel->favoriteServersPublished(), QList<ServerObjectPtr>{zurich});
        EXPECT_EQ(viewModel->output().connectionPanelState.favoriteServers, QList<ServerObjectPtr>{zurich});
    }
    // The popover's signal fires once, even though the write came from the other view model.
    EXPECT_EQ(published.count(), 1);
}

TEST_F(MapViewModelBindings, OneHandlerRunPublishesOneChange)
{
    // 500 locations across 20 countries, so that a single state change updates many markers.
    QList<ServerObjectPtr> catalogue;
    for (int i = 0; i < 500; ++i)
        catalogue.append(MapScene::location(QStringLiteral("City %1").arg(i), QStringLiteral("Country %1").arg(i % 20),
                                            QStringLiteral("C%1").arg(i), QStringLiteral("K%1").arg(i % 20)));
    scene.servers->setServers(catalogue);
    const auto viewModel = scene.make();
    MapScene::settle();
    QSignalSpy changes(viewModel.get(), &MapViewModel::outputChanged);

    scene.vpnState->publish(VPNConnectionState::connecting(catalogue.at(42)));
    MapScene::settle();
    // Re-marking all the markers for the connecting state is expected to produce a single
    // `outputChanged`, not one per marker.
    EXPECT_EQ(changes.count(), 1) << "500 markers, one publication";

    changes.clear();
    viewModel->dispatchInput(MapViewModel::Input::SearchServers, QStringLiteral("city 4"));
    // The search input is handled synchronously, so its single publication is counted without
    // `settle`.
    EXPECT_EQ(changes.count(), 1);
}

TEST_F(MapViewModelBindings, InputsWithoutTheirPayloadAreDropped)
{
    const auto viewModel = scene.make();
    MapScene::settle();
    for (const auto input : {MapViewModel::Input::ServerConnectTapped, MapViewModel::Input::AnnotationTapped,
                             MapViewModel::Input::PauseVPN, MapViewModel::Input::MapTransformUpdated,
                             MapViewModel::Input::AlertActionTapped, MapViewModel::Input::VpnStateChanged})
        viewModel->dispatchInput(input, QStringLiteral("not a payload"));
    // An empty `ServerConnectRequest` has the right type but no content, and it is dropped as
    // well.
    viewModel->dispatchInput(MapViewModel::Input::ServerConnectTapped, QVariant::fromValue(ServerConnectRequest{}));
    MapScene::settle();
    EXPECT_TRUE(scene.log.isEmpty()) << scene.log.join(", ").toStdString();
    EXPECT_TRUE(scene.alerts.isEmpty());
}

TEST_F(MapViewModelBindings, TheGatewaySheetAndTheSelectionAreSetByTheirInputsAlone)
{
    scene.servers->setServers({berlin});
    const auto viewModel = scene.make();
    MapScene::settle();
    // Markers are captured before selecting, to show that a selection leaves them unchanged.
    const QList<MapAnnotation> markers = viewModel->output().mapAnnotations;

    viewModel->dispatchInput(MapViewModel::Input::GatewayTapped);
    EXPECT_TRUE(viewModel->output().showGatewaySelector);
    viewModel->dispatchInput(MapViewModel::Input::DismissGatewaySelector);
    EXPECT_FALSE(viewModel->output().showGatewaySelector);

    viewModel->dispatchInput(MapViewModel::Input::SelectServer, QVariant::fromValue(berlin));
    EXPECT_EQ(viewModel->output().connectionPanelState.selectedServer, berlin);
    EXPECT_EQ(viewModel->output().mapAnnotations, markers) << "selecting updates no marker";
    // `SelectServer` with no payload clears the selection.
    viewModel->dispatchInput(MapViewModel::Input::SelectServer);
    EXPECT_EQ(viewModel->output().connectionPanelState.selectedServer, nullptr);
}

TEST_F(MapViewModelBindings, TheCanvasReportsItsCameraThroughTheClampingRules)
{
    const auto viewModel = scene.make();
    MapState sized = viewModel->output().mapState;
    sized.containerSize = QSizeF(1000, 700);
    // Gives the camera a 1000 x 700 container so that clamping has limits, as in the `MapState`
    // table.
    viewModel->setMapState(sized);

    viewModel->dispatchInput(MapViewModel::Input::MapTransformUpdated, QVariant::fromValue(MapTransform{0.5, 5000, -20}));

    // At scale 0.5, x may reach only (4002 − 1000) / 2 = 1501, so 5000 is clamped, while −20 lies
    // within ±898.5 and is kept.
    EXPECT_DOUBLE_EQ(viewModel->output().mapState.xOffset, 1501);
    EXPECT_DOUBLE_EQ(viewModel->output().mapState.yOffset, -20);
}

TEST_F(MapViewModelBindings, NothingReachesAViewModelThatHasGone)
{
    scene.servers->setServers({berlin});
    // Automatic connection is set to always, so something would happen if deliveries still reached
    // the view model.
    scene.autoConnect->publish(AutoConnectOption::always);
    auto viewModel = scene.make();
    // queued deliveries and a press still waiting for their turn
    viewModel->dispatchInput(MapViewModel::Input::ConnectionPanelButtonTapped);
    viewModel.reset();
    scene.servers->setServers({berlin, zurich});
    scene.vpnState->publish(VPNConnectionState::connected(berlin));
    scene.store->setFavoriteCityCodes({QStringLiteral("BER")});
    MapScene::settle();
    // Advancing the clock runs any timers, including a pending auto-connect question.
    scene.clock.advance(10s);
    EXPECT_TRUE(scene.log.isEmpty()) << scene.log.join(", ").toStdString();
}

TEST_F(MapViewModelBindings, ADiagnosticRequestNoticeShowsItsRequestAndAMalformedOneIsIgnored)
{
    const auto viewModel = scene.make();
    const QString name = QStringLiteral("VPNConnectionRequestDebug");
    // A well-formed notice carries a url, a method and a body map, and the body is shown as
    // compact JSON.
    NotificationBus::shared().post(name, {{QStringLiteral("url"), QStringLiteral("https://gw.example.com/v1/connect")},
                                          {QStringLiteral("method"), QStringLiteral("POST")},
                                          {QStringLiteral("body"), QVariantMap{{QStringLiteral("city"), QStringLiteral("BER")}}}});
    MapScene::settle();
    EXPECT_EQ(viewModel->output().debugInfo,
              QStringLiteral("REQUEST STARTED\nURL: https://gw.example.com/v1/connect\nMethod: POST\nBody: {\"city\":\"BER\"}"));

    NotificationBus::shared().post(name, {{QStringLiteral("url"), QStringLiteral("https://other.example.com")},
                                          {QStringLiteral("method"), QStringLiteral("GET")},
                                          {QStringLiteral("body"), QStringLiteral("not a map")}});
    NotificationBus::shared().post(QStringLiteral("somethingElse"), {});
    MapScene::settle();
    EXPECT_TRUE(viewModel->output().debugInfo.contains(QLatin1String("v1/connect")));
}

TEST_F(MapViewModelBindings, TheZoomInputsMoveTheCameraOneFramePerPublication)
{
    const auto viewModel = scene.make();
    MapScene::settle();
    MapState sized = viewModel->output().mapState;
    sized.containerSize = QSizeF(1000, 700);
    viewModel->setMapState(sized);
    QSignalSpy changes(viewModel.get(), &MapViewModel::outputChanged);

    viewModel->dispatchInput(MapViewModel::Input::ZoomIn);
    // The zoom moves in animation frames of 16 ms on the manual clock, and no frame has run yet.
    EXPECT_DOUBLE_EQ(viewModel->output().mapState.scale, 0.5) << "nothing moves before the first frame";
    scene.clock.advance(16ms * 7);
    EXPECT_NEAR(viewModel->output().mapState.scale, 0.7, 1e-9);
    // Seven frames give seven publications and bring the scale from 0.5 to 0.7.
    EXPECT_EQ(changes.count(), 7);

    viewModel->dispatchInput(MapViewModel::Input::InstantZoomOutAtPoint, QPointF(100, 100));
    // The instant zoom applies at once, with no frame needed.
    EXPECT_NEAR(viewModel->output().mapState.scale, 0.64, 1e-9);
    viewModel->dispatchInput(MapViewModel::Input::ResetZoom);
    scene.clock.advance(250ms + 16ms);  // the reset eases over a quarter of a second
    EXPECT_EQ(viewModel->output().mapState.scale, 0.5);
}
