#include <gtest/gtest.h>

#include "EngineFixture.h"

namespace {

using State = VPNConnectionState;

class DisconnectSwitchTest : public EngineFixture
{
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        connectTo(QStringLiteral("lon"));
        takeStates();
    }
};

} // namespace

TEST_F(DisconnectSwitchTest, DisconnectStopsTheTunnelClearsThePauseKeysAndRechecksTheGateway)
{
    const GatewayModel current = gateway.current;
    gateway.fetched = {GatewayModel{QStringLiteral("https://other.example")},
                       GatewayModel{current.name.mid(QStringLiteral("https://").size())}};
    settings->setPauseMode(300);
    EXPECT_TRUE(finish(engine->connection->disconnect(DisconnectReason::disconnect(false))).ok());
    EXPECT_EQ(takeStates(), (QList<State>{State::disconnected(), State::disconnected(), State::disconnected()}));
    EXPECT_FALSE(settings->pauseMode());
    EXPECT_FALSE(storedProfile().isOnDemandEnabled);
    EXPECT_FALSE(storedProfile().onDemandRules);
    ASSERT_TRUE(runUntil([&] { return engine->vpn->status() == NEVPNStatus::disconnected && gateway.fetches == 1; }));
    ASSERT_EQ(gateway.madeCurrent.size(), 1);
    EXPECT_EQ(gateway.madeCurrent.first(), current) << "a listed gateway stays current";
    runFor(500ms);
    for (const State &state : takeStates())
        EXPECT_EQ(state, State::disconnected());
}

TEST_F(DisconnectSwitchTest, DisconnectAtLogoutRemovesTheProfileWithoutAGatewayCheck)
{
    settings->setPausedServer(QStringLiteral("lon"));
    EXPECT_TRUE(finish(engine->connection->disconnect(DisconnectReason::disconnect(true))).ok());
    EXPECT_FALSE(engine->vpn->storedProfile());
    ASSERT_TRUE(runUntil([&] { return engine->vpn->status() == NEVPNStatus::invalid; }));
    runFor(500ms);
    const QList<State> published = takeStates();
    ASSERT_FALSE(published.isEmpty());
    for (const State &state : published)
        EXPECT_EQ(state, State::disconnected());
    EXPECT_FALSE(settings->pausedServer());
    EXPECT_EQ(gateway.fetches, 0);
    EXPECT_FALSE(secrets.item(KeyChainStorage::service, QStringLiteral("vpn_password")));
}

TEST_F(DisconnectSwitchTest, SwitchWhileConnectedEndsConnectedToTheTarget)
{
    EXPECT_TRUE(finish(engine->connection->disconnect(DisconnectReason::serverSwitch(city("par"), LocationForConnect::city))).ok());
    ASSERT_TRUE(runUntil([&] { return engine->state->connectionState() == State::connected(city("par")); }));
    const QList<State> published = takeStates();
    ASSERT_FALSE(published.isEmpty());
    EXPECT_EQ(published.first(), State::switching(city("par")));
    EXPECT_FALSE(published.contains(State::disconnected()));
    EXPECT_EQ(settings->connectedCity(), QStringLiteral("par"));
    EXPECT_EQ(storedProfile().protocolConfiguration->remoteIdentifier, QStringLiteral("par-1.vpn.varnhold.test"));
}

TEST_F(DisconnectSwitchTest, SwitchThatNeverSeesTheTunnelDownFailsAfterItsLimit)
{
    engine->vpn->knobs.stopLatency = 1h;
    const auto outcome =
        start(engine->connection->disconnect(DisconnectReason::serverSwitch(city("par"), LocationForConnect::city)));
    ASSERT_TRUE(runUntil([&] { return engine->vpn->status() == NEVPNStatus::disconnecting; }));
    const QDateTime began = clock.now();
    ASSERT_TRUE(runUntil([&] { return outcome->finished; }));
    EXPECT_GE(began.msecsTo(clock.now()), 9900);
    EXPECT_EQ(takeStates(), (QList<State>{State::switching(city("par")), State::disconnected()}));
    EXPECT_EQ(sim->requests(QStringLiteral("/v1/connect")).size(), 1) << "the switch connected anyway";
}

TEST_F(DisconnectSwitchTest, ReconnectSwitchesToTheCurrentServer)
{
    EXPECT_TRUE(finish(engine->connection->reconnect()).ok());
    ASSERT_TRUE(runUntil([&] { return engine->state->connectionState() == State::connected(city("lon")); }));
    EXPECT_EQ(takeStates().first(), State::switching(city("lon")));
    EXPECT_EQ(sim->requests(QStringLiteral("/v1/connect")).size(), 2);
}
