/*
 * Starts each test connected to London and checks what the engine's disconnect and server switch
 * leave behind: published states, the stored profile, the pause settings, the tunnel password and
 * the gateway recheck that follows a plain disconnect. Parameterised tests cover which gateway the
 * recheck makes current, and a newer connect that takes over while an older disconnect or switch
 * is still running. The recording gateway service counts fetches and keeps every gateway made
 * current.
 */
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
        // Every test starts from a connected London tunnel; its states are discarded.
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
    // A pause mode that the disconnect must clear.
    settings->setPauseMode(300);
    EXPECT_TRUE(finish(engine->connection->disconnect(DisconnectReason::disconnect(false))).ok());
    // Three disconnected states are published, and no other kind.
    EXPECT_EQ(takeStates(), (QList<State>{State::disconnected(), State::disconnected(), State::disconnected()}));
    EXPECT_FALSE(settings->pauseMode());
    EXPECT_FALSE(storedProfile().isOnDemandEnabled);
    EXPECT_FALSE(storedProfile().onDemandRules);
    // The gateway is fetched once, after the tunnel is down.
    ASSERT_TRUE(runUntil([&] { return engine->vpn->status() == NEVPNStatus::disconnected && gateway.fetches == 1; }));
    ASSERT_EQ(gateway.madeCurrent.size(), 1);
    EXPECT_EQ(gateway.madeCurrent.first(), current) << "a listed gateway stays current";
    // Nothing published in the next 500 ms may be anything but disconnected.
    runFor(500ms);
    for (const State &state : takeStates())
        EXPECT_EQ(state, State::disconnected());
}

namespace {

struct GatewayCase
{
    const char *name;
    QStringList fetched; // "current" stands for the current gateway's name without its scheme
    std::optional<const char *> madeCurrent; // "current" or a fetched name; none: nothing changes
};

// Runs the recheck once per GatewayCase below.
class RechecksTheGateway : public DisconnectSwitchTest, public testing::WithParamInterface<GatewayCase>
{
};

} // namespace

TEST_P(RechecksTheGateway, AfterAPlainDisconnect)
{
    const GatewayCase &c = GetParam();
    const GatewayModel current = gateway.current;
    const QString bare = current.name.mid(QStringLiteral("https://").size());
    for (const QString &name : c.fetched)
        gateway.fetched.append(GatewayModel{name == QLatin1String("current") ? bare : name});
    EXPECT_TRUE(finish(engine->connection->disconnect(DisconnectReason::disconnect(false))).ok());
    ASSERT_TRUE(runUntil([&] { return gateway.fetches == 1; }));
    // Leaves 100 ms after the fetch for the choice of gateway to be made.
    runFor(100ms);
    if (!c.madeCurrent) {
        EXPECT_TRUE(gateway.madeCurrent.isEmpty());
        return;
    }
    ASSERT_EQ(gateway.madeCurrent.size(), 1);
    // A kept gateway is reported under its full current name, scheme included.
    const QString expected = QLatin1String(*c.madeCurrent) == QLatin1String("current") ? current.name
                                                                                      : QLatin1String(*c.madeCurrent);
    EXPECT_EQ(gateway.madeCurrent.first().name, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Engine, RechecksTheGateway,
    testing::Values(GatewayCase{"stillListed", {"https://a.example", "current"}, "current"},
                    GatewayCase{"gone", {"https://a.example", "https://b.example"}, "https://a.example"},
                    GatewayCase{"emptyList", {}, std::nullopt}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(DisconnectSwitchTest, DisconnectAtLogoutRemovesTheProfileWithoutAGatewayCheck)
{
    // A paused server that the logout disconnect must clear.
    settings->setPausedServer(QStringLiteral("lon"));
    EXPECT_TRUE(finish(engine->connection->disconnect(DisconnectReason::disconnect(true))).ok());
    EXPECT_FALSE(engine->vpn->storedProfile());
    // With the profile removed the status ends at invalid, not disconnected.
    ASSERT_TRUE(runUntil([&] { return engine->vpn->status() == NEVPNStatus::invalid; }));
    runFor(500ms);
    const QList<State> published = takeStates();
    ASSERT_FALSE(published.isEmpty());
    for (const State &state : published)
        EXPECT_EQ(state, State::disconnected());
    EXPECT_FALSE(settings->pausedServer());
    // At logout no gateway is fetched at all.
    EXPECT_EQ(gateway.fetches, 0);
    // The tunnel password is removed from the secret store.
    EXPECT_FALSE(secrets.item(KeyChainStorage::service, QStringLiteral("vpn_password")));
}

TEST_F(DisconnectSwitchTest, SwitchWhileConnectedEndsConnectedToTheTarget)
{
    EXPECT_TRUE(finish(engine->connection->disconnect(DisconnectReason::serverSwitch(city("par"), LocationForConnect::city))).ok());
    ASSERT_TRUE(runUntil([&] { return engine->state->connectionState() == State::connected(city("par")); }));
    const QList<State> published = takeStates();
    ASSERT_FALSE(published.isEmpty());
    EXPECT_EQ(published.first(), State::switching(city("par")));
    // A switch goes straight from switching to the new connection and never publishes disconnected
    // in between.
    EXPECT_FALSE(published.contains(State::disconnected()));
    EXPECT_EQ(settings->connectedCity(), QStringLiteral("par"));
    EXPECT_EQ(storedProfile().protocolConfiguration->remoteIdentifier, QStringLiteral("par-1.vpn.varnhold.test"));
}

TEST_F(DisconnectSwitchTest, SwitchThatNeverSeesTheTunnelDownFailsAfterItsLimit)
{
    // The tunnel never finishes stopping, so the switch waits out its limit.
    engine->vpn->knobs.stopLatency = 1h;
    const auto outcome =
        start(engine->connection->disconnect(DisconnectReason::serverSwitch(city("par"), LocationForConnect::city)));
    ASSERT_TRUE(runUntil([&] { return engine->vpn->status() == NEVPNStatus::disconnecting; }));
    // The wait is measured from the moment the tunnel starts going down.
    const QDateTime began = clock.now();
    ASSERT_TRUE(runUntil([&] { return outcome->finished; }));
    EXPECT_GE(began.msecsTo(clock.now()), 9900);
    EXPECT_EQ(takeStates(), (QList<State>{State::switching(city("par")), State::disconnected()}));
    // The one connect request is SetUp's, so the switch gave up without sending its own.
    EXPECT_EQ(sim->requests(QStringLiteral("/v1/connect")).size(), 1) << "the switch connected anyway";
}

TEST_F(DisconnectSwitchTest, ReconnectSwitchesToTheCurrentServer)
{
    EXPECT_TRUE(finish(engine->connection->reconnect()).ok());
    ASSERT_TRUE(runUntil([&] { return engine->state->connectionState() == State::connected(city("lon")); }));
    EXPECT_EQ(takeStates().first(), State::switching(city("lon")));
    // Two connects: SetUp's and the reconnect's.
    EXPECT_EQ(sim->requests(QStringLiteral("/v1/connect")).size(), 2);
}

namespace {

struct TakenOverCase
{
    const char *name;
    // The plain-disconnect case uses DisconnectReason::disconnect(false).
    bool isSwitch; // the older operation: a switch to Paris, else a plain disconnect
    // Slows the simulated system so the older operation is still running when the connect arrives.
    SimulatedSystemVPN::Knobs slowSystem;
    NEVPNStatus connectWhile; // the tunnel status at which the connect comes in
};

class ANewerConnect : public DisconnectSwitchTest, public testing::WithParamInterface<TakenOverCase>
{
};

} // namespace

TEST_P(ANewerConnect, KeepsItsTunnelAndStateWhenTheOlderOperationEnds)
{
    const TakenOverCase &c = GetParam();
    engine->vpn->knobs = c.slowSystem;
    const auto older = start(engine->connection->disconnect(
        c.isSwitch ? DisconnectReason::serverSwitch(city("par"), LocationForConnect::city)
                   : DisconnectReason::disconnect(false)));
    // The connect comes in while the tunnel shows this status.
    ASSERT_TRUE(runUntil([&] { return engine->vpn->status() == c.connectWhile; }));
    // the connect waits at its keychain read until the older operation has run out
    keychain->clearCache();
    secrets.holdReads();
    const auto newer = start(engine->connection->connect(city("fra"), false, LocationForConnect::city));
    ASSERT_TRUE(runUntil([&] { return older->finished; }));
    // The older operation has ended, so the new connect runs on a system with no delays.
    engine->vpn->knobs = {};
    secrets.releaseReads();
    ASSERT_TRUE(runUntil([&] { return newer->finished; }));
    EXPECT_TRUE(newer->ok()) << describeError(newer->error).toStdString();
    ASSERT_TRUE(runUntil([&] { return engine->state->connectionState() == State::connected(city("fra")); }));
    runFor(300ms);
    const QList<State> published = takeStates();
    // Counted from the first connecting state, only the new connect's two states appear; the older
    // operation publishes nothing after it.
    EXPECT_EQ(published.mid(published.indexOf(State::connecting(city("fra")))),
              (QList<State>{State::connecting(city("fra")), State::connected(city("fra"))}));
    EXPECT_TRUE(storedProfile().isOnDemandEnabled);

    // nothing of the older operation hides a drop of the new tunnel
    engine->vpn->knobs.refuseStart = true;
    engine->vpn->injectStatus(NEVPNStatus::disconnected);
    EXPECT_TRUE(runUntil([&] { return engine->state->connectionState() == State::disconnected(); }));
}

INSTANTIATE_TEST_SUITE_P(
    Engine, ANewerConnect,
    testing::Values(
        TakenOverCase{"plainDisconnectStoppingTheTunnel", false, {.preferencesLatency = 100ms}, NEVPNStatus::connected},
        TakenOverCase{"switchClearingTheProfile", true, {.preferencesLatency = 100ms}, NEVPNStatus::connected},
        TakenOverCase{"switchWaitingForTheTunnelDown", true, {.stopLatency = 200ms}, NEVPNStatus::disconnecting}),
    [](const auto &info) { return std::string(info.param.name); });
