/*
 * Drives two view models, built by the factory as the map tab and the popover would be, against
 * the real container with the simulated service and the simulated system VPN, signed in. Each view
 * model counts the alerts sent on its own router channel. The tests check that connection state
 * reaches both view models while alerts and the status manager stay per view model.
 */
#include <gtest/gtest.h>

#include "app/scenes/map/MapViewModel.h"
#include "app/scenes/map/MapViewModelFactory.h"
#include "core/auth/AuthServiceProtocol.h"
#include "foundation/clock/Clock.h"
#include "core/servers/RecentConnectionsServiceProtocol.h"
#include "platform/systemvpn/SimulatedSystemVPN.h"
#include "tests/core/wiring/WiringFixture.h"
#include "tools/servicesim/modules/SimKnobs.h"

namespace {

// Two view models from the factory, as the map tab and the popover have them, on the real
// container, the local service and the simulated system VPN, signed in.
class MapOnTheContainer : public WiringFixture
{
protected:
    // Wraps the system VPN factory to keep a non-owning pointer to the simulated VPN so tests can
    // set its knobs. The dynamic_cast yields null for any other type, which the last ASSERT
    // catches.
    void SetUp() override
    {
        WiringFixture::SetUp();
        PlatformLayers layers = platform();
        layers.systemVPN = [this, make = layers.systemVPN](const QString &folder, PathMonitorProtocol &monitor,
                                                           SecretStoreProtocol &secrets, Clock &clock) {
            auto vpn = make(folder, monitor, secrets, clock);
            systemVPN = dynamic_cast<SimulatedSystemVPN *>(vpn.get());
            return vpn;
        };
        startContainer(std::move(layers));
        // Signing in before the view models exist, then waiting for both to show a non-empty
        // catalogue, means every test starts from a loaded, signed-in state.
        const auto signedIn = finish(resolve<AuthServiceProtocol>()->handleAuthCallback(signInCallback()));
        ASSERT_TRUE(signedIn.ok() && *signedIn.value);

        const MapViewModelFactory factory(*context, Clock::system());
        for (int i = 0; i < 2; ++i) {
            viewModels.push_back(factory.make());
            // The view model is the connection's context object, so the counter stops when it is
            // destroyed. i is captured by value and picks that view model's slot in alerts.
            QObject::connect(viewModels.back()->router().channel(), &RouterEventChannel::alertSent,
                             viewModels.back().get(), [this, i](const QVariant &) { ++alerts[i]; });
        }
        ASSERT_TRUE(waitUntil([&] {
            return std::all_of(viewModels.begin(), viewModels.end(), [](const auto &viewModel) {
                const ConnectionPanelState &panel = viewModel->output().connectionPanelState;
                return panel.isLoggedIn && !panel.allServers.isEmpty();
            });
        })) << "the view models never showed the signed-in catalogue";
        ASSERT_NE(systemVPN, nullptr);
    }
    void TearDown() override
    {
        // The view models are destroyed before the base teardown runs.
        viewModels.clear();
        WiringFixture::TearDown();
    }

    MapViewModel &mapTab() { return *viewModels.at(0); }
    MapViewModel &popover() { return *viewModels.at(1); }
    // Short-circuits, so the popover is checked only if the map tab passes.
    bool both(const std::function<bool(const MapViewModel &)> &condition)
    {
        return condition(mapTab()) && condition(popover());
    }

    SimulatedSystemVPN *systemVPN = nullptr;
    std::vector<std::unique_ptr<MapViewModel>> viewModels;
    int alerts[2] = {0, 0};
};

} // namespace

// The tap on one view model must be shown by both, with one recent entry that is the connected
// server and a single entry in the recent connections service.
TEST_F(MapOnTheContainer, TheMainButtonConnectsAndBothShowItWithOneRecentEntry)
{
    mapTab().dispatchInput(MapViewModel::Input::ConnectionPanelButtonTapped);

    ASSERT_TRUE(waitUntil([&] {
        return both([](const MapViewModel &viewModel) {
            const ConnectionPanelState &panel = viewModel.output().connectionPanelState;
            return viewModel.output().currentVPNState.kind() == VPNConnectionState::Case::connected && panel.isConnected
                && panel.recentConnections.size() == 1;
        });
    })) << "both view models should show the connection";
    const ServerObjectPtr connected = mapTab().output().connectionPanelState.connectedServer;
    ASSERT_NE(connected, nullptr);
    EXPECT_EQ(popover().output().connectionPanelState.connectedServer, connected);
    EXPECT_EQ(mapTab().output().connectionPanelState.recentConnections.first(), connected);
    EXPECT_EQ(resolve<RecentConnectionsServiceProtocol>()->getRecentConnections().size(), 1);
    EXPECT_EQ(mapTab().currentButtonState().kind(), ConnectionButtonState::Case::connected);
    EXPECT_EQ(alerts[0] + alerts[1], 0);
}

// The service is set to report the connection limit. Only the popover, which tapped, gets the
// alert, and the two view models hold different status managers.
TEST_F(MapOnTheContainer, AnAlertOfOneViewModelIsNotSeenByTheOther)
{
    sim->state().insert(SimKnobs::connectionLimitReached, true);

    popover().dispatchInput(MapViewModel::Input::ConnectionPanelButtonTapped);

    ASSERT_TRUE(waitUntil([&] { return alerts[1] == 1; })) << "the device limit was not reported";
    ASSERT_TRUE(waitUntil([&] {
        return both([](const MapViewModel &viewModel) { return !viewModel.output().connectionPanelState.isConnecting; });
    }));
    EXPECT_EQ(alerts[0], 0);
    ASSERT_NE(mapTab().connectionStatusManager(), nullptr);
    EXPECT_NE(mapTab().connectionStatusManager(), popover().connectionStatusManager());
}

// The connect request reaches the service but the system VPN refuses to start. The panels must
// show connecting at some output change and then return to disconnected with no alert.
TEST_F(MapOnTheContainer, AConnectFailingWithoutAServiceErrorShowsNoAlertAndLeavesConnecting)
{
    systemVPN->knobs.refuseStart = true;
    bool showedConnecting = false;
    QObject::connect(&mapTab(), &MapViewModel::outputChanged, &mapTab(),
                     [&] { showedConnecting |= mapTab().output().connectionPanelState.isConnecting; });

    mapTab().dispatchInput(MapViewModel::Input::ConnectionPanelButtonTapped);

    ASSERT_TRUE(waitUntil([&] { return !sim->requests(QStringLiteral("/v1/connect")).isEmpty(); }));
    ASSERT_TRUE(waitUntil([&] {
        return both([](const MapViewModel &viewModel) {
            const ConnectionPanelState &panel = viewModel.output().connectionPanelState;
            return viewModel.output().currentVPNState.kind() == VPNConnectionState::Case::disconnected
                && !panel.isConnecting && !panel.isConnected;
        });
    })) << "the panels should leave connecting";
    EXPECT_TRUE(showedConnecting);
    EXPECT_EQ(alerts[0] + alerts[1], 0);
}
