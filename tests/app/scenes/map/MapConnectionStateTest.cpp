/*
 * Tests how the map view model turns published connection states, system VPN statuses and
 * auto-connect settings into the panel state, the map markers and the main button. The fixture
 * builds one view model over three catalogue locations. Each test then publishes states or reports
 * statuses and reads the output. settle lets queued work run, and the scene's clock drives the
 * timed steps: the tenth of a second before a marker shows connected, and the eight-second restart
 * window. The button and marker tests call buttonState, buildMarkers and refreshMarkerFlags
 * directly, with a hand-made panel.
 */
#include <gtest/gtest.h>

#include "app/scenes/map/MapConnectionState.h"
#include "MapScene.h"
#include "tests/support/Harness.h"

namespace {

using StateCase = VPNConnectionState::Case;
using ButtonCase = ConnectionButtonState::Case;

// Three cities; the catalogue lists Zurich before Berlin before Paris.
class ConnectionStateScene : public testing::Test
{
protected:
    void SetUp() override
    {
        // The catalogue is set before make() so the view model starts from it; settle lets that
        // first load finish before a test acts.
        scene.servers->setServers({zurich, berlin, paris});
        viewModel = scene.make();
        MapScene::settle();
    }

    const MapViewModel::Output &output() const { return viewModel->output(); }
    const ConnectionPanelState &panel() const { return viewModel->output().connectionPanelState; }
    // The marker of `location`, as "connecting", "paused", "connected" or "ordinary".
    QString markerOf(const ServerObjectPtr &location) const
    {
        for (const MapAnnotation &marker : output().mapAnnotations) {
            if (marker.serverObject == location) {
                if (marker.isConnecting)
                    return QStringLiteral("connecting");
                if (marker.isPaused)
                    return QStringLiteral("paused");
                return marker.isConnected ? QStringLiteral("connected") : QStringLiteral("ordinary");
            }
        }
        return QStringLiteral("none");
    }

    MapScene scene;
    const ServerObjectPtr zurich = MapScene::location(QStringLiteral("Zurich"), QStringLiteral("Switzerland"),
                                                      QStringLiteral("ZRH"), QStringLiteral("CHE"));
    const ServerObjectPtr berlin = MapScene::location(QStringLiteral("Berlin"), QStringLiteral("Germany"),
                                                      QStringLiteral("BER"), QStringLiteral("DEU"));
    const ServerObjectPtr paris = MapScene::location(QStringLiteral("Paris"), QStringLiteral("France"),
                                                     QStringLiteral("PAR"), QStringLiteral("FRA"));
    std::unique_ptr<MapViewModel> viewModel;
};

} // namespace

TEST_F(ConnectionStateScene, ConnectingMarksTheLocationThroughTheStateHeldBefore)
{
    scene.publish(VPNConnectionState::connecting(berlin));

    EXPECT_TRUE(panel().isConnecting);
    EXPECT_EQ(panel().selectedServer, berlin);
    // The connecting marker shows at once; only the connected marker waits.
    EXPECT_EQ(markerOf(berlin), QStringLiteral("connecting"));
    EXPECT_EQ(viewModel->currentButtonState().kind(), ButtonCase::connecting);
    EXPECT_EQ(viewModel->currentButtonState().location(), berlin);
}

TEST_F(ConnectionStateScene, ConnectedShowsTheMarkerConnectedATenthOfASecondLater)
{
    scene.publish(VPNConnectionState::connecting(berlin));
    scene.publish(VPNConnectionState::connected(berlin));

    EXPECT_TRUE(panel().isConnected);
    EXPECT_FALSE(panel().isConnecting);
    EXPECT_EQ(panel().connectedServer, berlin);
    EXPECT_EQ(markerOf(berlin), QStringLiteral("connecting")) << "the first marker update sees connecting";
    EXPECT_EQ(panel().recentConnections, QList<ServerObjectPtr>{berlin});

    // The connected flag appears at exactly 100 ms: at 99 ms the marker still shows connecting,
    // and one more millisecond flips it.
    scene.clock.advance(99ms);
    EXPECT_EQ(markerOf(berlin), QStringLiteral("connecting"));
    scene.clock.advance(1ms);
    EXPECT_EQ(markerOf(berlin), QStringLiteral("connected"));
    EXPECT_EQ(viewModel->currentButtonState().kind(), ButtonCase::connected);
}

TEST_F(ConnectionStateScene, ASwitchShowsItsTargetAndEndsWithTheTargetFirstInTheRecents)
{
    scene.publish(VPNConnectionState::connected(zurich));
    scene.clock.advance(100ms);
    scene.publish(VPNConnectionState::switching(berlin));

    // During a switch the panel drops the old connection and selects the target.
    EXPECT_EQ(panel().connectedServer, nullptr);
    EXPECT_EQ(panel().selectedServer, berlin);
    EXPECT_TRUE(panel().isSwitching);
    scene.publish(VPNConnectionState::switching(berlin));  // the next marker update sees switching
    EXPECT_EQ(markerOf(berlin), QStringLiteral("connecting"));
    EXPECT_EQ(viewModel->currentButtonState().kind(), ButtonCase::switching);

    scene.publish(VPNConnectionState::connected(berlin));
    scene.clock.advance(100ms);
    EXPECT_FALSE(panel().isSwitching);
    // The switch's target goes to the front of the recents, ahead of the earlier connection.
    EXPECT_EQ(panel().recentConnections, (QList<ServerObjectPtr>{berlin, zurich}));
    EXPECT_EQ(markerOf(berlin), QStringLiteral("connected"));
    EXPECT_EQ(markerOf(zurich), QStringLiteral("ordinary"));
}

TEST_F(ConnectionStateScene, PausedKeepsTheLocationAndItsFirstMarkerUpdateSeesConnected)
{
    scene.publish(VPNConnectionState::connected(paris));
    scene.clock.advance(100ms);
    scene.publish(VPNConnectionState::paused(paris, PauseMode::fifteenMinutes));

    EXPECT_TRUE(panel().isConnected && panel().isPaused);
    EXPECT_EQ(panel().connectedServer, paris);
    EXPECT_EQ(viewModel->currentButtonState().kind(), ButtonCase::paused);
    // The first marker update after pausing still sees connected, so the marker is not paused yet.
    EXPECT_EQ(markerOf(paris), QStringLiteral("connected"));
    // Feeding the same paused state in again makes the next marker update see paused.
    viewModel->dispatchInput(MapViewModel::Input::VpnStateChanged,
                             QVariant::fromValue(VPNConnectionState::paused(paris, PauseMode::fifteenMinutes)));
    EXPECT_EQ(markerOf(paris), QStringLiteral("paused"));
}

TEST_F(ConnectionStateScene, NoInternetLeavesThePanelAndTheButtonShowsTheConnection)
{
    scene.publish(VPNConnectionState::connected(paris));
    scene.clock.advance(100ms);
    scene.publish(VPNConnectionState::noInternet());

    // No internet keeps the panel's connection, and the button keeps showing connected at that
    // location.
    EXPECT_TRUE(panel().isConnected);
    EXPECT_EQ(panel().connectedServer, paris);
    EXPECT_EQ(output().currentVPNState.kind(), StateCase::noInternet);
    EXPECT_EQ(viewModel->currentButtonState().kind(), ButtonCase::connected);
    EXPECT_EQ(viewModel->currentButtonState().location(), paris);
}

TEST_F(ConnectionStateScene, ADisconnectionWhileTheSystemReportsConnectedIsRepaired)
{
    // The stored city code BER together with a connected system status is enough to rebuild
    // connected at Berlin, with no state published.
    scene.store->setConnectedCity(QStringLiteral("BER"));
    scene.status->report(NEVPNStatus::connected);
    MapScene::settle();
    ASSERT_EQ(output().currentVPNState, VPNConnectionState::connected(berlin)) << "repaired from the stored city";

    // A disconnected state while the system still reports connected is replaced by the repaired
    // connected state.
    scene.publish(VPNConnectionState::disconnected());

    EXPECT_EQ(output().currentVPNState, VPNConnectionState::connected(berlin));
    EXPECT_EQ(panel().connectedServer, berlin);
}

TEST_F(ConnectionStateScene, TheRepairFallsBackToTheStateServicesCachedLocation)
{
    // With no stored city, the repair uses the connected server held by the state service.
    scene.vpnState->connectedServer = paris;
    scene.status->report(NEVPNStatus::connected);
    MapScene::settle();
    EXPECT_EQ(output().currentVPNState, VPNConnectionState::connected(paris));
}

TEST_F(ConnectionStateScene, SignedOutEveryStateIsDisconnectedAndStatusesAreIgnored)
{
    // When signed out, published states collapse to disconnected, system statuses are ignored, and
    // the button asks for login.
    scene.auth->setAuthorized(false);
    MapScene::settle();
    scene.publish(VPNConnectionState::connected(berlin));
    EXPECT_EQ(output().currentVPNState.kind(), StateCase::disconnected);
    scene.status->report(NEVPNStatus::connecting);
    MapScene::settle();
    EXPECT_EQ(output().currentVPNState.kind(), StateCase::disconnected);
    EXPECT_EQ(viewModel->currentButtonState().kind(), ButtonCase::login);
}

TEST_F(ConnectionStateScene, TheSystemsConnectingShowsTheSelectionOrThePreferredLocation)
{
    // With nothing selected, a connecting system status shows connecting to the preferred
    // location, which is found by its city code.
    scene.autoConnect->preferred = QStringLiteral("PAR");
    scene.status->report(NEVPNStatus::connecting);
    MapScene::settle();
    EXPECT_EQ(output().currentVPNState, VPNConnectionState::connecting(paris));

    scene.publish(VPNConnectionState::switching(zurich));
    scene.status->report(NEVPNStatus::reasserting);
    MapScene::settle();
    EXPECT_EQ(output().currentVPNState, VPNConnectionState::switching(zurich)) << "a switch is left alone";
}

TEST_F(ConnectionStateScene, ARepeatedSystemStatusIsDroppedBeforeItArrives)
{
    // The second connecting report repeats the last one and is dropped, so the connected state
    // published between the two stays.
    scene.status->report(NEVPNStatus::connecting);
    MapScene::settle();
    scene.publish(VPNConnectionState::connected(berlin));

    scene.status->report(NEVPNStatus::connecting);
    MapScene::settle();

    EXPECT_EQ(output().currentVPNState, VPNConnectionState::connected(berlin));
}

TEST_F(ConnectionStateScene, TheSystemsDisconnectionIsHeldBackWhileAnythingIsUnderWayOrPaused)
{
    // A disconnected or invalid system status is ignored while connecting or paused; once
    // connected has held for 100 ms, it is applied.
    scene.publish(VPNConnectionState::connecting(berlin));
    scene.status->report(NEVPNStatus::disconnected);
    MapScene::settle();
    EXPECT_EQ(output().currentVPNState.kind(), StateCase::connecting);

    scene.publish(VPNConnectionState::paused(berlin, PauseMode::oneHour));
    scene.status->report(NEVPNStatus::invalid);
    MapScene::settle();
    EXPECT_EQ(output().currentVPNState.kind(), StateCase::paused);

    scene.publish(VPNConnectionState::connected(berlin));
    scene.clock.advance(100ms);
    scene.status->report(NEVPNStatus::disconnected);
    MapScene::settle();
    EXPECT_EQ(output().currentVPNState.kind(), StateCase::disconnected);
    EXPECT_FALSE(panel().isConnected);
}

TEST_F(ConnectionStateScene, AutoConnectSwitchedOnWhileConnectedHoldsADisconnectionForEightSeconds)
{
    // Switching auto-connect on while connected starts connecting to the preferred location. For
    // eight seconds afterwards, a published disconnection counts as that restart, and the last
    // connection is shown instead.
    scene.autoConnect->preferred = QStringLiteral("ZRH");
    scene.publish(VPNConnectionState::connected(berlin));
    scene.clock.advance(100ms);

    scene.autoConnect->publish(AutoConnectOption::always);
    MapScene::settle();
    EXPECT_EQ(output().currentVPNState, VPNConnectionState::connecting(zurich));

    // 7999 ms is still inside the window; one more millisecond closes it.
    scene.clock.advance(7999ms);
    scene.publish(VPNConnectionState::disconnected());
    EXPECT_EQ(output().currentVPNState, VPNConnectionState::connected(berlin)) << "a restart, not the user's";

    scene.clock.advance(1ms);
    scene.publish(VPNConnectionState::disconnected());
    EXPECT_EQ(output().currentVPNState.kind(), StateCase::disconnected) << "the window has closed";
}

TEST_F(ConnectionStateScene, TheNextConnectedSystemStatusClosesTheRestartWindow)
{
    // Turning auto-connect on opens the window, but the connected system status that follows
    // closes it, so the next disconnection is shown at once.
    scene.publish(VPNConnectionState::connected(berlin));
    scene.autoConnect->publish(AutoConnectOption::onWiFi);
    MapScene::settle();
    scene.status->report(NEVPNStatus::connected);
    MapScene::settle();
    scene.status->report(NEVPNStatus::disconnecting);

    scene.publish(VPNConnectionState::disconnected());

    EXPECT_EQ(output().currentVPNState.kind(), StateCase::disconnected);
}

TEST_F(ConnectionStateScene, WithoutARememberedLocationTheHeldDisconnectionShowsConnecting)
{
    // The system reports connected but no location is known, so the held disconnection can only
    // show connecting without a location.
    scene.status->report(NEVPNStatus::connected);
    MapScene::settle();
    scene.autoConnect->publish(AutoConnectOption::always);
    MapScene::settle();
    scene.status->report(NEVPNStatus::disconnecting);

    scene.publish(VPNConnectionState::disconnected());
    EXPECT_EQ(output().currentVPNState, VPNConnectionState::connecting());

    // The cached server is set after the report but before the clock moves, and the repair still
    // finds it.
    scene.status->report(NEVPNStatus::connected);
    scene.vpnState->connectedServer = paris;
    scene.clock.advance(500ms);
    MapScene::settle();
    EXPECT_EQ(output().currentVPNState, VPNConnectionState::connected(paris)) << "repaired half a second later";
}

TEST(MapConnectionStateStart, AutoConnectOnAtStartShowsConnectingAfterTheFirstState)
{
    MapScene scene;
    const ServerObjectPtr oslo = MapScene::location(QStringLiteral("Oslo"), QStringLiteral("Norway"),
                                                    QStringLiteral("OSL"), QStringLiteral("NOR"));
    const ServerObjectPtr rome = MapScene::location(QStringLiteral("Rome"), QStringLiteral("Italy"),
                                                    QStringLiteral("ROM"), QStringLiteral("ITA"));
    // Auto-connect is already on and a connected state is already published before the view model
    // exists.
    scene.servers->setServers({oslo, rome});
    scene.autoConnect->publish(AutoConnectOption::always);
    scene.autoConnect->preferred = QStringLiteral("ROM");
    scene.vpnState->publish(VPNConnectionState::connected(oslo));

    const auto viewModel = scene.make();
    MapScene::settle();

    // Its first output shows connecting to the preferred Rome, not the connected Oslo.
    EXPECT_EQ(viewModel->output().currentVPNState, VPNConnectionState::connecting(rome));
}

TEST_F(ConnectionStateScene, ACatalogueKeepsPrivateLocationsOutAndMarkersInCatalogueOrder)
{
    // The last argument marks the location private; it must appear in neither the panel nor the
    // markers.
    const ServerObjectPtr hidden = MapScene::location(QStringLiteral("Vault"), QStringLiteral("Germany"),
                                                      QStringLiteral("VLT"), QStringLiteral("DEU"), true);
    const ServerObjectPtr newYork = MapScene::location(QStringLiteral("New York"), QStringLiteral("United States"),
                                                       QStringLiteral("NYC"), QStringLiteral("USA"));
    const QList<MapAnnotation> before = output().mapAnnotations;
    scene.servers->setServers({zurich, hidden, berlin, newYork});
    MapScene::settle();

    EXPECT_EQ(panel().allServers, (QList<ServerObjectPtr>{newYork, zurich, berlin})) << "sorted: priority countries first";
    QList<ServerObjectPtr> marked;
    for (const MapAnnotation &marker : output().mapAnnotations)
        marked.append(marker.serverObject);
    // Markers keep catalogue order without the private location, unlike the sorted panel list.
    EXPECT_EQ(marked, (QList<ServerObjectPtr>{zurich, berlin, newYork}));
    EXPECT_NE(output().mapAnnotations.first().id, before.first().id) << "every build makes new markers";
}

TEST_F(ConnectionStateScene, ACatalogueWhileSearchingListsOnlyTheMatches)
{
    // The search is trimmed and case aside: " ger " matches Berlin and Munich through their
    // country, but not Zurich.
    viewModel->dispatchInput(MapViewModel::Input::SearchServers, QStringLiteral(" ger "));
    const ServerObjectPtr munich = MapScene::location(QStringLiteral("Munich"), QStringLiteral("Germany"),
                                                      QStringLiteral("MUC"), QStringLiteral("DEU"));
    scene.servers->setServers({zurich, berlin, munich});
    MapScene::settle();

    // The search narrows only the displayed list; allServers keeps the whole catalogue.
    EXPECT_EQ(panel().allServers.size(), 3);
    EXPECT_EQ(panel().displayedServers, (QList<ServerObjectPtr>{berlin, munich}));
}

TEST_F(ConnectionStateScene, ACatalogueWhileTheSearchHoldsOnlyBlanksListsEverything)
{
    // A search made only of blanks counts as no search at all.
    viewModel->dispatchInput(MapViewModel::Input::SearchServers, QStringLiteral("   "));
    scene.servers->setServers({zurich, berlin});
    MapScene::settle();

    EXPECT_FALSE(panel().isSearchActive);
    EXPECT_EQ(panel().displayedServers, panel().allServers);
}

TEST_F(ConnectionStateScene, AnUnknownPreferredCodeConnectsWithoutALocation)
{
    // A preferred code that matches no location gives connecting without a location and leaves
    // nothing selected.
    scene.autoConnect->preferred = QStringLiteral("NOPE");
    scene.status->report(NEVPNStatus::connecting);
    MapScene::settle();
    EXPECT_EQ(output().currentVPNState, VPNConnectionState::connecting());
    EXPECT_EQ(panel().selectedServer, nullptr);
}

namespace {

// The main button's state from the state last applied and the panel.
struct ButtonCaseRow
{
    const char *name;
    bool signedIn;
    // Builds the state from the two locations the test makes, so rows can name either one.
    std::function<VPNConnectionState(const ServerObjectPtr &a, const ServerObjectPtr &b)> state;
    bool selectB;
    bool panelConnectedToA;
    ButtonCase expected;
    // Names which of the two, if any, the button must carry.
    char expectedLocation;  // 'a', 'b' or '-'
};

void PrintTo(const ButtonCaseRow &row, std::ostream *out)
{
    *out << row.name;
}

class MainButtonState : public testing::TestWithParam<ButtonCaseRow>
{
};

} // namespace

TEST_P(MainButtonState, FollowsTheStateAndThePanel)
{
    const ButtonCaseRow &row = GetParam();
    const ServerObjectPtr a = MapScene::location(QStringLiteral("A"), QStringLiteral("X"), QStringLiteral("A1"), QStringLiteral("X1"));
    const ServerObjectPtr b = MapScene::location(QStringLiteral("B"), QStringLiteral("X"), QStringLiteral("B1"), QStringLiteral("X1"));
    ConnectionPanelState panel;
    panel.isLoggedIn = row.signedIn;
    panel.selectedServer = row.selectB ? b : nullptr;
    panel.connectedServer = row.panelConnectedToA ? a : nullptr;

    // buttonState reads only the state and the panel passed to it.
    const ConnectionButtonState state = buttonState(row.state(a, b), panel);

    EXPECT_EQ(state.kind(), row.expected);
    const ServerObjectPtr expected = row.expectedLocation == 'a' ? a : row.expectedLocation == 'b' ? b : nullptr;
    EXPECT_EQ(state.location(), expected);
}

// Signed out always gives login. Connecting with no location falls back to the panel's selection.
// Connected with another selection offers that selection. No internet shows connected only while
// the panel holds a connection, and smart connect otherwise, as disconnected does.
INSTANTIATE_TEST_SUITE_P(
    MapConnectionState, MainButtonState,
    testing::Values(
        ButtonCaseRow{"signedOut", false, [](auto a, auto) { return VPNConnectionState::connected(a); }, false, true,
                      ButtonCase::login, '-'},
        ButtonCaseRow{"connectingTo", true, [](auto a, auto) { return VPNConnectionState::connecting(a); }, true,
                      false, ButtonCase::connecting, 'a'},
        ButtonCaseRow{"connectingToTheSelection", true, [](auto, auto) { return VPNConnectionState::connecting(); },
                      true, false, ButtonCase::connecting, 'b'},
        ButtonCaseRow{"connectingNowhereKnown", true, [](auto, auto) { return VPNConnectionState::connecting(); },
                      false, false, ButtonCase::connecting, '-'},
        ButtonCaseRow{"connected", true, [](auto a, auto) { return VPNConnectionState::connected(a); }, false, true,
                      ButtonCase::connected, 'a'},
        ButtonCaseRow{"connectedOtherSelected", true, [](auto a, auto) { return VPNConnectionState::connected(a); },
                      true, true, ButtonCase::connectedOtherSelected, 'b'},
        ButtonCaseRow{"paused", true,
                      [](auto a, auto) { return VPNConnectionState::paused(a, PauseMode::fiveMinutes); }, true, true,
                      ButtonCase::paused, 'a'},
        ButtonCaseRow{"switching", true, [](auto, auto b) { return VPNConnectionState::switching(b); }, true, false,
                      ButtonCase::switching, 'b'},
        ButtonCaseRow{"disconnected", true, [](auto, auto) { return VPNConnectionState::disconnected(); }, true, false,
                      ButtonCase::smartConnect, '-'},
        ButtonCaseRow{"noInternetStillConnected", true, [](auto, auto) { return VPNConnectionState::noInternet(); },
                      false, true, ButtonCase::connected, 'a'},
        ButtonCaseRow{"noInternet", true, [](auto, auto) { return VPNConnectionState::noInternet(); }, false, false,
                      ButtonCase::smartConnect, '-'}),
    [](const auto &info) { return std::string(info.param.name); });

// buildMarkers ignores any state: the panel's connected location gets connected and paused, and
// the selection gets connecting. Locations are matched by city code, so a third location with A's
// code is marked connected too.
TEST(MapMarkers, ABuildTakesItsFlagsFromThePanelAlone)
{
    const ServerObjectPtr a = MapScene::location(QStringLiteral("A"), QStringLiteral("X"), QStringLiteral("A1"), QStringLiteral("X1"));
    const ServerObjectPtr b = MapScene::location(QStringLiteral("B"), QStringLiteral("X"), QStringLiteral("B1"), QStringLiteral("X1"));
    const ServerObjectPtr sameCodeAsA = MapScene::location(QStringLiteral("A bis"), QStringLiteral("Y"), QStringLiteral("A1"), QStringLiteral("Y1"));
    ConnectionPanelState panel;
    panel.isConnecting = true;
    panel.isPaused = true;
    panel.selectedServer = b;
    panel.connectedServer = a;

    const QList<MapAnnotation> markers = buildMarkers({a, b, sameCodeAsA}, panel);

    ASSERT_EQ(markers.size(), 3);
    EXPECT_TRUE(markers[0].isConnected && markers[0].isPaused && !markers[0].isConnecting);
    EXPECT_TRUE(markers[1].isConnecting && !markers[1].isConnected);
    EXPECT_TRUE(markers[2].isConnected) << "the same city code is the same location";
    EXPECT_EQ(markers[0].coordinate, (MapAnnotation::Coordinate{48.1, 11.6}));
}

TEST(MapMarkers, AFlagUpdateSetsAtMostOneFlagAMarker)
{
    const ServerObjectPtr a = MapScene::location(QStringLiteral("A"), QStringLiteral("X"), QStringLiteral("A1"), QStringLiteral("X1"));
    const ServerObjectPtr b = MapScene::location(QStringLiteral("B"), QStringLiteral("X"), QStringLiteral("B1"), QStringLiteral("X1"));
    ConnectionPanelState panel;
    panel.isSwitching = true;
    panel.selectedServer = b;
    QList<MapAnnotation> markers = buildMarkers({a, b}, panel);
    // Every flag is set by hand first, so the update must clear the ones that no longer hold.
    markers[0].isConnecting = markers[0].isPaused = markers[0].isConnected = true;

    // Paused at A leaves A with the paused flag alone; the panel's switch keeps B connecting.
    refreshMarkerFlags(markers, VPNConnectionState::paused(a, PauseMode::oneHour), panel);
    EXPECT_TRUE(markers[0].isPaused && !markers[0].isConnecting && !markers[0].isConnected);
    EXPECT_TRUE(markers[1].isConnecting) << "the switch's target";

    // Disconnected clears all of A's flags, while B stays connecting because the panel is still
    // switching.
    refreshMarkerFlags(markers, VPNConnectionState::disconnected(), panel);
    EXPECT_FALSE(markers[0].isPaused || markers[0].isConnecting || markers[0].isConnected);
    EXPECT_TRUE(markers[1].isConnecting);
}

// Two identical locations and one with every field empty must not break the catalogue, the search,
// the favourites or the markers.
TEST(MapBadCatalogue, DuplicateAndEmptyCodesAreShownAndPressedWithoutHarm)
{
    MapScene scene;
    const ServerObjectPtr first = MapScene::location(QStringLiteral("Twin"), QStringLiteral("Nowhere"),
                                                     QStringLiteral("DUP"), QString());
    const ServerObjectPtr second = MapScene::location(QStringLiteral("Twin"), QStringLiteral("Nowhere"),
                                                      QStringLiteral("DUP"), QString());
    const ServerObjectPtr blank = MapScene::location(QString(), QString(), QString(), QString());
    scene.servers->setServers({first, second, blank});
    // The favourite list holds the empty code, which every location here shares as its country
    // code.
    scene.store->setFavoriteCityCodes({QString()});
    const auto viewModel = scene.make();
    MapScene::settle();

    // The connection names the second twin, but both twins share its city code.
    scene.publish(VPNConnectionState::connected(second));
    scene.clock.advance(100ms);
    viewModel->dispatchInput(MapViewModel::Input::SearchServers, QStringLiteral("twin"));
    viewModel->toggleFavorite(*blank, true);
    MapScene::settle();

    const ConnectionPanelState &panel = viewModel->output().connectionPanelState;
    EXPECT_EQ(panel.allServers.size(), 3);
    EXPECT_EQ(panel.recentConnections, QList<ServerObjectPtr>{first}) << "the first location of that name";
    // Both twins match the search; the blank location does not.
    EXPECT_EQ(panel.searchCities.size(), 2);
    EXPECT_EQ(viewModel->favoriteServersPublished().size(), 3) << "every location has the empty country code";
    int connectedMarkers = 0;
    for (const MapAnnotation &marker : viewModel->output().mapAnnotations)
        connectedMarkers += marker.isConnected;
    EXPECT_EQ(connectedMarkers, 2) << "one city code, one location";
}
