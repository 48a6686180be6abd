/*
 * Drives the VPN connection state machine with a manual clock, a fake status service and a fake
 * reachability flag, and checks the states it publishes. Each test builds the machine through
 * launch(), feeds (status, reachability) pairs with report() or the fake directly, lets time pass
 * with settle(), and drains the recorded states with take(), so each expectation sees only what
 * changed since the last drain. A parameterised suite checks what the constructor restores from
 * settings. The other tests cover debounced network loss, one-at-a-time handling, pauses,
 * switches, a step that throws and failed attempts.
 */
#include <gtest/gtest.h>

#include "CatalogueDouble.h"
#include "core/settings/UserDefaultsStorage.h"
#include "core/vpn/VPNStateService.h"
#include "NoAccountState.h"
#include "platform/systemvpn/SystemVPNError.h"
#include "tests/support/doubles/FakeNetworkReachability.h"
#include "tests/support/doubles/FakeVPNStatusService.h"
#include "tests/support/Harness.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ManualClock.h"
#include "tests/support/SettingsFile.h"

namespace {

using State = VPNConnectionState;

// Each call makes a new object, so expectations comparing place() results with the machine's own
// servers rely on states comparing servers by something other than pointer identity.
ServerObjectPtr place(const QString &cityCode)
{
    return std::make_shared<ServerObject>(std::nullopt, cityCode, ServerObject::Coordinate{1, 2}, QStringLiteral("C"),
                                          cityCode, QStringLiteral("CCC"), false, false, false, false);
}

class VPNStateServiceTest : public testing::Test
{
protected:
    // A launch: the machine as the container builds it, with its binding.
    void launch()
    {
        // The machine reads settings when it is built, so a test that wants something restored
        // must write it to settings before calling launch().
        machine = std::make_unique<VPNStateService>(settings, status, catalogue, network, clock);
        // The machine is the connection's context, so the recording lambda is dropped together
        // with the machine when it is reset.
        QObject::connect(machine.get(), &VPNStateServiceProtocol::connectionStateChanged, machine.get(),
                         [this](const State &state) { states.append(state); });
        machine->setStateService(&account);
        clock.advance(0ms);
    }
    // Reachability is set before the status, so the pair the status change produces carries the
    // new connectivity flag.
    void report(NEVPNStatus reported, bool connected)
    {
        network.setConnected(connected);
        status.report(reported);
    }
    // Past the debounce and the handler's recheck.
    void settle() { clock.advance(400ms); }
    // Returns the states published since the last call and empties the list.
    QList<State> take() { return std::exchange(states, {}); }

    ManualClock clock;
    SettingsFile settingsFile;
    UserDefaultsStorage &settings = settingsFile.store();
    FakeVPNStatusService status;
    FakeNetworkReachability network;
    // Two cities are known, lon and par; any other code, such as xxx, is unknown to the catalogue.
    CatalogueDouble catalogue{{place(QStringLiteral("lon")), place(QStringLiteral("par"))}, nullptr};
    NoAccountState account;
    // Null until launch() or a test builds it.
    std::unique_ptr<VPNStateService> machine;
    QList<State> states;
};

struct LaunchCase
{
    const char *name;
    NEVPNStatus status;
    // When present, this is written to settings as the connected city before the machine is built.
    std::optional<const char *> connectedCity;
    std::optional<int> pauseSecondsAgo; // a pause of pauseMode seconds started this long ago
    qint64 pauseMode;
    bool expectPaused;
    // When set, the machine must be connected to this city straight from the constructor; when
    // empty, the test checks the pause path at 100 ms instead.
    std::optional<const char *> expectConnected;
};

class RestoresAtLaunch : public VPNStateServiceTest, public testing::WithParamInterface<LaunchCase>
{
};

} // namespace

TEST_P(RestoresAtLaunch, ConnectedOrPausedFromTheSettings)
{
    const LaunchCase &c = GetParam();
    // The status is reported before construction, so the machine starts from it.
    status.report(c.status);
    if (c.connectedCity)
        settings.setConnectedCity(QLatin1String(*c.connectedCity));
    if (c.pauseSecondsAgo) {
        settings.setPausedServer(QStringLiteral("par"));
        // The start is set back pauseSecondsAgo from now. With 60 seconds ago and mode 300, 240
        // seconds remain and the pause is restored; with 301 and 300, the pause has already run
        // out.
        settings.setPauseStartTime(clock.now().addSecs(-*c.pauseSecondsAgo));
        settings.setPauseMode(c.pauseMode);
    }
    // The machine is built directly rather than through launch(), so no states are recorded and no
    // account is set.
    machine = std::make_unique<VPNStateService>(settings, status, catalogue, network, clock);
    if (c.expectConnected) {
        EXPECT_EQ(machine->connectionState(), State::connected(place(QLatin1String(*c.expectConnected))));
        EXPECT_EQ(machine->getCurrentConnectedServer()->cityCode(), QLatin1String(*c.expectConnected));
        return;
    }
    EXPECT_EQ(machine->connectionState(), State::disconnected());
    // Restoring a pause is expected exactly 100 ms after construction: still disconnected at 99
    // ms, and paused or disconnected at 100 ms.
    clock.advance(99ms);
    EXPECT_EQ(machine->connectionState(), State::disconnected());
    clock.advance(1ms);
    // Only a five-minute pause is expected back; the case that stores mode 600 expects
    // disconnected.
    EXPECT_EQ(machine->connectionState(),
              c.expectPaused ? State::paused(place(QStringLiteral("par")), PauseMode::fiveMinutes) : State::disconnected());
}

INSTANTIATE_TEST_SUITE_P(
    Engine, RestoresAtLaunch,
    testing::Values(LaunchCase{"connectedKnownCity", NEVPNStatus::connected, "lon", {}, 0, false, "lon"},
                    LaunchCase{"connectedUnknownCity", NEVPNStatus::connected, "xxx", {}, 0, false, {}},
                    LaunchCase{"connectedNoCity", NEVPNStatus::connected, {}, {}, 0, false, {}},
                    LaunchCase{"pauseWithTimeLeft", NEVPNStatus::disconnected, {}, 60, 300, true, {}},
                    LaunchCase{"pauseRanOut", NEVPNStatus::disconnected, {}, 301, 300, false, {}},
                    LaunchCase{"pauseOfAnUnknownLength", NEVPNStatus::disconnected, {}, 60, 600, false, {}}),
    [](const auto &info) { return std::string(info.param.name); });

// A loss of network that returns within the recheck publishes nothing. One that lasts a full
// settle publishes noInternet, and its return publishes connected again.
TEST_F(VPNStateServiceTest, ABriefLossOfNetworkWhileConnectedShowsNothing)
{
    launch();
    machine->setConnectingServer(place(QStringLiteral("lon")));
    report(NEVPNStatus::connected, true);
    settle();
    ASSERT_EQ(machine->connectionState(), State::connected(place(QStringLiteral("lon"))));
    take();

    report(NEVPNStatus::connected, false);
    // At 150 ms the pair has passed its debounce and waits on its recheck, so the network coming
    // back now is seen by that recheck.
    clock.advance(150ms); // debounced, now rechecking
    network.setConnected(true);
    settle();
    EXPECT_TRUE(take().isEmpty());

    network.setConnected(false);
    settle();
    EXPECT_EQ(take(), QList<State>{State::noInternet()});
    network.setConnected(true);
    settle();
    EXPECT_EQ(take(), QList<State>{State::connected(place(QStringLiteral("lon")))});
}

// The disconnected status arrives while the first pair still waits for its recheck. Both pairs
// lead to noInternet, which is published once.
TEST_F(VPNStateServiceTest, HandlersRunOneAtATimeSoARecheckNeverLandsLate)
{
    launch();
    machine->setConnectingServer(place(QStringLiteral("lon")));
    report(NEVPNStatus::connected, true);
    settle();
    take();

    report(NEVPNStatus::connected, false);
    clock.advance(110ms); // the first pair waits its recheck
    status.report(NEVPNStatus::disconnected);
    settle();
    EXPECT_EQ(take(), QList<State>{State::noInternet()});
}

// The pairs from the loss and from the return are still queued when the pause starts; handling
// them afterwards must not replace the paused state.
TEST_F(VPNStateServiceTest, APairFromBeforeAPauseTookTheTunnelDownLeavesThePauseShown)
{
    launch();
    machine->setConnectingServer(place(QStringLiteral("lon")));
    report(NEVPNStatus::connected, true);
    settle();
    take();
    // a brief loss of network: its pair waits its recheck, the pair of its return waits behind it
    report(NEVPNStatus::connected, false);
    clock.advance(110ms);
    network.setConnected(true);
    clock.advance(110ms);

    // The pause mode is set before the tunnel goes down, so the disconnected status is read as the
    // pause taking effect.
    machine->setPauseMode(PauseMode::fiveMinutes);
    status.report(NEVPNStatus::disconnected); // the pause takes the tunnel down
    settle();

    EXPECT_EQ(take(), QList<State>{State::paused(place(QStringLiteral("lon")), PauseMode::fiveMinutes)});
}

// A lookup that throws while restoring the connected city is logged and publishes nothing, and
// later pairs are still handled once lookups work again.
TEST_F(VPNStateServiceTest, AStepThatThrowsIsLoggedAndTheNextPairsAreHandled)
{
    settings.setConnectedCity(QStringLiteral("lon"));
    launch();
    take();
    LogCapture log("varnhold.vpn");
    catalogue.failLookups = true;
    report(NEVPNStatus::connected, true);  // restoring the connected city reads the catalogue
    settle();
    EXPECT_TRUE(log.contains(QStringLiteral("the catalogue is unreadable")));
    EXPECT_TRUE(take().isEmpty());

    catalogue.failLookups = false;
    status.report(NEVPNStatus::disconnected);
    settle();
    status.report(NEVPNStatus::connected);
    settle();
    // The second connected status restores lon, the city written to settings before launch.
    EXPECT_EQ(take(), (QList<State>{State::disconnected(), State::connected(place(QStringLiteral("lon")))}));
}

// (disconnected, false) publishes noInternet once; the same status again, with the network
// unchanged, publishes nothing more.
TEST_F(VPNStateServiceTest, ARepeatedPairIsHandledOnce)
{
    launch();
    take();
    report(NEVPNStatus::disconnected, false);
    settle();
    status.report(NEVPNStatus::disconnected);
    settle();
    EXPECT_EQ(take(), QList<State>{State::noInternet()});
}

// While paused or switching, the tunnel going down publishes nothing. Clearing the pause publishes
// connecting, and completing a failed switch publishes disconnected.
TEST_F(VPNStateServiceTest, TheTunnelGoingDownIsIgnoredWhilePausedSwitchingOrConnecting)
{
    launch();
    machine->setConnectingServer(place(QStringLiteral("lon")));
    report(NEVPNStatus::connected, true);
    settle();

    machine->setPauseMode(PauseMode::fiveMinutes);
    take();
    status.report(NEVPNStatus::disconnected);
    settle();
    EXPECT_TRUE(take().isEmpty());

    // Clearing the pause publishes connecting to lon straight away, before any status report.
    machine->setPauseMode(std::nullopt);
    EXPECT_EQ(take(), QList<State>{State::connecting(place(QStringLiteral("lon")))});
    status.report(NEVPNStatus::connected);
    settle();
    machine->startSwitching(place(QStringLiteral("par")));
    take();
    status.report(NEVPNStatus::disconnected);
    settle();
    EXPECT_TRUE(take().isEmpty());
    // false marks the switch as failed; with the tunnel already down, the machine publishes
    // disconnected.
    machine->completeSwitching(false, place(QStringLiteral("par")));
    EXPECT_EQ(take(), QList<State>{State::disconnected()});
}

// A disconnect with no error leaves the state as connecting. Only one that carries a failure
// reason ends the attempt with disconnected.
TEST_F(VPNStateServiceTest, AnAttemptThatFailedForAGivenReasonEndsConnectingOthersLeaveItForOnDemand)
{
    launch();
    machine->setConnectingServer(place(QStringLiteral("lon")));
    report(NEVPNStatus::connecting, true);
    settle();
    take();
    status.report(NEVPNStatus::disconnected);  // a server that did not answer: on-demand tries again
    settle();
    EXPECT_TRUE(take().isEmpty());

    status.report(NEVPNStatus::connecting);
    settle();
    const auto refused = std::make_exception_ptr(
        SystemVPNError(SystemVPNError::Code::authenticationFailed, QStringLiteral("The VPN server refused the user "
                                                                                 "name or password")));
    // The VPN error wraps the system's authentication failure as its cause; the published
    // disconnected follows from it.
    status.report(NEVPNStatus::disconnected, VPNError(VPNError::vpnConnectionFailed, refused));
    settle();
    EXPECT_EQ(take(), QList<State>{State::disconnected()}) << "nothing will try again";
}

// Completing the switch while the tunnel is still connecting is not checked. The connected state
// for par and the stored city follow once the tunnel reports connected.
TEST_F(VPNStateServiceTest, ASwitchCompletedBeforeTheTunnelIsUpEndsConnectedWhenItComesUp)
{
    launch();
    machine->startSwitching(place(QStringLiteral("par")));
    status.report(NEVPNStatus::connecting);
    settle();
    machine->completeSwitching(true, place(QStringLiteral("par")));
    take();
    status.report(NEVPNStatus::connected);
    settle();
    EXPECT_EQ(take(), QList<State>{State::connected(place(QStringLiteral("par")))});
    EXPECT_EQ(settings.connectedCity(), QStringLiteral("par"));
}
