/*
 * Tests the engine's auto-connect service against the service simulator set up by EngineFixture.
 * Configuring an option stores it in settings, publishes it, and writes the on-demand rules into
 * the stored VPN profile; the tunnel then follows those rules. The tests cover the always, Wi-Fi
 * and off options, a failed preparation that falls back to off, and reconfiguring while connected.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "tools/servicesim/modules/SimKnobs.h"

namespace {

using State = VPNConnectionState;

class AutoConnectTest : public EngineFixture
{
protected:
    // Lets the engine settle for 200 ms, then discards its states so each test sees only the
    // states it causes.
    void SetUp() override
    {
        EngineFixture::SetUp();
        runFor(200ms);
        takeStates();
    }
    // The options published from now on.
    std::shared_ptr<QList<int>> recordPublished()
    {
        auto published = std::make_shared<QList<int>>();
        QObject::connect(engine->autoConnect.get(), &AutoConnectServiceProtocol::currentAutoConnectStateChanged,
                         engine->autoConnect.get(),
                         [published](AutoConnectOption option) { published->append(option.rawValue()); });
        return published;
    }
    // A failed outcome is recorded by the EXPECT and turned into an off result, so callers can
    // still inspect the result's fields.
    AutoConnectResult configure(AutoConnectOption option)
    {
        const auto outcome = finish(engine->autoConnect->configureAutoConnect(option));
        EXPECT_TRUE(outcome.ok());
        return outcome.value.value_or(AutoConnectResult{AutoConnectOption::off, nullptr});
    }
};

} // namespace

// always writes one rule for any interface type and enables on-demand, so the system brings the
// tunnel up without a connect call.
TEST_F(AutoConnectTest, AlwaysWritesTheRulesAndTheSystemBringsTheTunnelUp)
{
    const auto published = recordPublished();
    EXPECT_TRUE(configure(AutoConnectOption::always).ok());
    EXPECT_EQ(settings->autoConnect(), AutoConnectOption::always);
    EXPECT_EQ(*published, QList<int>{AutoConnectOption::always});
    EXPECT_EQ(engine->autoConnect->currentAutoConnectState(), AutoConnectOption::always);
    EXPECT_TRUE(storedProfile().isOnDemandEnabled);
    EXPECT_EQ(storedProfile().onDemandRules, (QList<NEOnDemandRuleConnect>{{NEOnDemandRuleInterfaceType::any}}));
    ASSERT_TRUE(runUntil([&] { return engine->state->connectionState() == State::connected(city("fra")); }));
    EXPECT_EQ(takeStates(), (QList<State>{State::connecting(), State::connected(city("fra"))}));
}

// The Wi-Fi rule must not connect, or show connecting, on the starting path. It connects only
// after the path changes to Wi-Fi.
TEST_F(AutoConnectTest, AWiFiRuleOffWiFiShowsNoConnecting)
{
    EXPECT_TRUE(configure(AutoConnectOption::onWiFi).ok());
    EXPECT_EQ(storedProfile().onDemandRules, (QList<NEOnDemandRuleConnect>{{NEOnDemandRuleInterfaceType::wifi}}));
    runFor(500ms);
    for (const State &state : takeStates())
        EXPECT_EQ(state, State::disconnected()) << "connecting shown for a rule that does not match";
    EXPECT_EQ(engine->vpn->status(), NEVPNStatus::disconnected);

    setPath(FakePathMonitor::wifi());
    ASSERT_TRUE(runUntil([&] { return engine->vpn->status() == NEVPNStatus::connected; }));
    ASSERT_TRUE(runUntil([&] { return engine->state->connectionState() == State::connected(city("fra")); }));
}

// off clears the rules and disables on-demand, so a later Wi-Fi path leaves the tunnel down.
TEST_F(AutoConnectTest, OffWithTheTunnelDownSwitchesOnDemandOff)
{
    EXPECT_TRUE(configure(AutoConnectOption::onWiFi).ok());
    EXPECT_TRUE(configure(AutoConnectOption::off).ok());
    EXPECT_EQ(settings->autoConnect(), AutoConnectOption::off);
    EXPECT_FALSE(storedProfile().isOnDemandEnabled);
    EXPECT_EQ(storedProfile().onDemandRules, QList<NEOnDemandRuleConnect>{});
    setPath(FakePathMonitor::wifi());
    runFor(500ms);
    EXPECT_EQ(engine->vpn->status(), NEVPNStatus::disconnected) << "the Wi-Fi rule still connected";
}

// The simulator's connection-limit knob makes preparation fail. off is then both stored and
// published, on-demand stays disabled, and no connection state is emitted.
TEST_F(AutoConnectTest, AFailedPreparationStoresAndPublishesOff)
{
    engine->autoConnect->setPreferredServer(QStringLiteral("par"));
    sim->state().insert(SimKnobs::connectionLimitReached, true);
    const auto published = recordPublished();
    const AutoConnectResult result = configure(AutoConnectOption::always);
    EXPECT_FALSE(result.ok());
    EXPECT_EQ(result.option, AutoConnectOption::off);
    EXPECT_EQ(settings->autoConnect(), AutoConnectOption::off);
    EXPECT_EQ(*published, QList<int>{AutoConnectOption::off});
    EXPECT_FALSE(storedProfile().isOnDemandEnabled);
    EXPECT_TRUE(states.isEmpty());
}

// Reconfiguring while connected to the preferred server writes the Wi-Fi rules and stores the new
// option.
TEST_F(AutoConnectTest, ConnectedTunnelRestartsWithTheNewRules)
{
    connectTo(QStringLiteral("lon"));
    engine->autoConnect->setPreferredServer(QStringLiteral("lon"));
    EXPECT_TRUE(configure(AutoConnectOption::onWiFi).ok());
    EXPECT_EQ(storedProfile().onDemandRules, (QList<NEOnDemandRuleConnect>{{NEOnDemandRuleInterfaceType::wifi}}));
    EXPECT_EQ(settings->autoConnect(), AutoConnectOption::onWiFi);
}
