/*
 * Checks ConnectionStatusManager, which combines a VPN state stream, an IP address stream and the
 * sign-in status into a StatusBarState and an optional IP address. Fake services publish the
 * values, and the manager receives them only through the event loop, so every helper pumps events
 * before the test reads the result. The tests cover several cases. These are startup before and
 * after delivery, and how each connection state maps to a status and keeps or clears the IP. They
 * also cover the switching state being refined with the server being left, the rule that states
 * are ignored while signed out, skipped empty IPs, and the English status texts.
 */
#include <gtest/gtest.h>

#include "app/connection/ConnectionStatusManager.h"
#include "ConnectionTestSupport.h"
#include "tests/support/doubles/FakeAuthService.h"
#include "tests/support/doubles/FakeIPMonitoringService.h"
#include "tests/support/doubles/FakeVPNStateService.h"
#include "tests/support/Harness.h"
#include "tests/support/PreferredLanguagesScope.h"

namespace {
// The status shows a server's country, while a switch names the city being left; two locations let
// tests tell them apart.
const ServerObjectPtr stockholm = location(QStringLiteral("Stockholm"), QStringLiteral("Sweden"));
const ServerObjectPtr oslo = location(QStringLiteral("Oslo"), QStringLiteral("Norway"));

struct StatusFixture : testing::Test
{
    // Settles the manager on the services' current values.
    StatusFixture() { pumpEvents(); }

    // Members are built in declaration order, so the services exist before the manager that takes
    // them by reference.
    PreferredLanguagesScope english{{QStringLiteral("en")}};
    FakeVPNStateService vpnState;
    FakeIPMonitoringService ip;
    FakeAuthService auth{true};
    ConnectionStatusManager manager{vpnState, ip, auth};

    // Publishes a state and delivers it, so the manager has handled it before the next assertion.
    void publish(const VPNConnectionState &state)
    {
        vpnState.publish(state);
        pumpEvents();
    }
    void sendIP(const QString &address)
    {
        ip.send(address);
        pumpEvents();
    }
};
} // namespace

// Values published before construction still arrive only through the event loop: until then the
// manager reports not connected and no IP.
TEST(ConnectionStatusManagerStart, ReadsNotConnectedUntilTheEventLoopDeliversTheCurrentValues)
{
    FakeVPNStateService vpnState;
    FakeIPMonitoringService ip;
    FakeAuthService auth(true);
    vpnState.publish(VPNConnectionState::connected(stockholm));
    ip.send(QStringLiteral("203.0.113.7"));

    ConnectionStatusManager manager(vpnState, ip, auth);
    EXPECT_EQ(manager.statusBarState(), StatusBarState::notConnected());
    EXPECT_EQ(manager.ipAddress(), std::nullopt);

    pumpEvents();
    EXPECT_EQ(manager.statusBarState(), StatusBarState::connected(QStringLiteral("Sweden"), QStringLiteral("203.0.113.7")));
    EXPECT_EQ(manager.ipAddress(), QStringLiteral("203.0.113.7"));
}

TEST(ConnectionStatusManagerStart, AValueArrivingAfterTheManagerIsGoneIsDropped)
{
    FakeVPNStateService vpnState;
    FakeIPMonitoringService ip;
    FakeAuthService auth(true);
    auto manager = std::make_unique<ConnectionStatusManager>(vpnState, ip, auth);
    vpnState.publish(VPNConnectionState::connected(stockholm));
    // The manager is destroyed while a delivery is queued; the test passes as long as pumping
    // afterwards does not crash.
    manager.reset();
    pumpEvents();  // no crash: the queued deliveries died with the manager
}

namespace {
struct StateCase
{
    const char *name;
    VPNConnectionState state;
    StatusBarState expected;
    bool keepsIP;
};

class StateRule : public StatusFixture, public testing::WithParamInterface<StateCase> {};
} // namespace

TEST_P(StateRule, MapsEachConnectionStateAndKeepsOrClearsTheIP)
{
    const StateCase &param = GetParam();
    // The IP is sent before the state, so keepsIP shows whether entering that state kept or
    // dropped the known address.
    sendIP(QStringLiteral("198.51.100.4"));
    publish(param.state);
    EXPECT_EQ(manager.statusBarState(), param.expected);
    EXPECT_EQ(manager.ipAddress(), param.keepsIP ? std::optional(QStringLiteral("198.51.100.4")) : std::nullopt);
}

// Connecting and disconnected clear the IP, while connected, paused and noInternet keep it.
// Connecting with no server reads "fastest server".
INSTANTIATE_TEST_SUITE_P(
    ConnectionStatusManager, StateRule,
    testing::Values(
        StateCase{"connectingToAServer", VPNConnectionState::connecting(stockholm),
                  StatusBarState::connecting(QStringLiteral("Sweden")), false},
        StateCase{"connectingToTheFastest", VPNConnectionState::connecting(),
                  StatusBarState::connecting(QStringLiteral("fastest server")), false},
        // entering connected drops the state's IP although the address is still known
        StateCase{"connected", VPNConnectionState::connected(stockholm), StatusBarState::connected(QStringLiteral("Sweden")),
                  true},
        StateCase{"paused", VPNConnectionState::paused(stockholm, PauseMode::fiveMinutes),
                  StatusBarState::paused(QStringLiteral("Sweden")), true},
        StateCase{"disconnected", VPNConnectionState::disconnected(), StatusBarState::notConnected(), false},
        StateCase{"noInternet", VPNConnectionState::noInternet(), StatusBarState::noInternet(), true}),
    [](const auto &info) { return std::string(info.param.name); });

// In connected, the next IP fills the status. In paused the status takes no IP, though ipAddress()
// still follows it.
TEST_F(StatusFixture, TheNextIPFillsTheConnectedStatus)
{
    publish(VPNConnectionState::connected(stockholm));
    sendIP(QStringLiteral("192.0.2.1"));
    EXPECT_EQ(manager.statusBarState(), StatusBarState::connected(QStringLiteral("Sweden"), QStringLiteral("192.0.2.1")));

    publish(VPNConnectionState::paused(stockholm, PauseMode::oneHour));
    sendIP(QStringLiteral("192.0.2.2"));
    EXPECT_EQ(manager.statusBarState(), StatusBarState::paused(QStringLiteral("Sweden")));
    EXPECT_EQ(manager.ipAddress(), QStringLiteral("192.0.2.2"));
}

TEST_F(StatusFixture, SwitchingNamesTheServerBeingLeftOnceAsked)
{
    // Collects every emitted state so the test can see the two-step switch in order.
    std::vector<StatusBarState> seen;
    QObject::connect(&manager, &ConnectionStatusManager::statusBarStateChanged,
                     [&](const StatusBarState &state) { seen.push_back(state); });
    // The fake service's connected server is the one being left, and it supplies the "from" city.
    vpnState.connectedServer = oslo;
    publish(VPNConnectionState::switching(stockholm));
    // The first emission has an empty "from", and the second names Oslo. The text names only the
    // destination country.
    EXPECT_EQ(seen, (std::vector{StatusBarState::switching(QString(), QStringLiteral("Sweden")),
                                 StatusBarState::switching(QStringLiteral("Oslo"), QStringLiteral("Sweden"))}));
    EXPECT_EQ(manager.statusBarState().text(), QStringLiteral("Connecting to Sweden"));
}

TEST_F(StatusFixture, SwitchingWithoutAKnownServerLeavesFromEmpty)
{
    publish(VPNConnectionState::switching(stockholm));
    // With no connected server on the fake service, "from" stays empty.
    EXPECT_EQ(manager.statusBarState(), StatusBarState::switching(QString(), QStringLiteral("Sweden")));
}

// A state that arrives before the refinement runs wins: the older switch does not come back.
TEST_F(StatusFixture, TheSwitchingRefinementNeverRestoresAStaleSwitch)
{
    // Both states are published before a single pump, so the switch's refinement runs only after
    // connected has already arrived.
    vpnState.connectedServer = oslo;
    vpnState.publish(VPNConnectionState::switching(stockholm));
    vpnState.publish(VPNConnectionState::connected(stockholm));
    pumpEvents();
    EXPECT_EQ(manager.statusBarState(), StatusBarState::connected(QStringLiteral("Sweden")));
}

TEST_F(StatusFixture, WhileSignedOutStatesAreIgnoredButIPsStillArrive)
{
    publish(VPNConnectionState::connected(stockholm));
    sendIP(QStringLiteral("192.0.2.9"));
    // Signing out resets the status to not connected and clears the IP.
    auth.setAuthorized(false);
    pumpEvents();
    EXPECT_EQ(manager.statusBarState(), StatusBarState::notConnected());
    EXPECT_EQ(manager.ipAddress(), std::nullopt);

    // While signed out, a new state leaves the status alone, but IPs are still taken.
    publish(VPNConnectionState::connecting(oslo));
    EXPECT_EQ(manager.statusBarState(), StatusBarState::notConnected());
    sendIP(QStringLiteral("192.0.2.10"));
    EXPECT_EQ(manager.ipAddress(), QStringLiteral("192.0.2.10"));

    auth.setAuthorized(true);
    pumpEvents();
    EXPECT_EQ(manager.statusBarState(), StatusBarState::notConnected());  // signing in alone changes nothing
    publish(VPNConnectionState::connected(oslo));
    EXPECT_EQ(manager.statusBarState(), StatusBarState::connected(QStringLiteral("Norway")));
}

TEST_F(StatusFixture, ANoneIPIsSkipped)
{
    publish(VPNConnectionState::connected(stockholm));
    sendIP(QStringLiteral("192.0.2.3"));
    // An absent IP does not overwrite the last known address.
    ip.send(std::nullopt);
    pumpEvents();
    EXPECT_EQ(manager.ipAddress(), QStringLiteral("192.0.2.3"));
}

TEST(StatusBarStateText, ReadsTheLocalizableTexts)
{
    PreferredLanguagesScope english({QStringLiteral("en")});
    EXPECT_EQ(StatusBarState::connecting(QStringLiteral("fastest server")).text(),
              QStringLiteral("Connecting to fastest server"));
    // An absent server reads "the best server", unlike the literal "fastest server" passed above.
    EXPECT_EQ(StatusBarState::connecting(std::nullopt).text(), QStringLiteral("Connecting to the best server"));
    // The connected text leaves out the IP, which the status carries separately.
    EXPECT_EQ(StatusBarState::connected(QStringLiteral("Sweden"), QStringLiteral("1.1.1.1")).text(),
              QStringLiteral("Connected to Sweden"));
    EXPECT_EQ(StatusBarState::switching(QStringLiteral("Oslo"), QStringLiteral("Sweden")).text(),
              QStringLiteral("Connecting to Sweden"));
    EXPECT_EQ(StatusBarState::paused(QStringLiteral("Sweden")).text(), QStringLiteral("VPN paused"));
    EXPECT_EQ(StatusBarState::notConnected().text(), QStringLiteral("Not connected"));
    EXPECT_EQ(StatusBarState::noInternet().text(), QStringLiteral("No internet connection"));
}
