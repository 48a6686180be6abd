/*
 * Drives the engine's connect through the simulated system VPN and the local service: successful
 * connects to a city, a private entry, a country and the fastest server, service refusals, no
 * internet, a credentials timeout, refused starts, a connect while connected, and cancellation at
 * four points. Each test reads the states published since SetUp emptied the list, and most check
 * the profile the system VPN stored. Parameterised cases carry their city codes and expectations
 * as data, named by their `name` field.
 */
#include <QSignalSpy>
#include <QTimer>
#include <gtest/gtest.h>

#include "core/model/APIError.h"
#include "core/model/VPNError.h"
#include "EngineFixture.h"
#include "tools/servicesim/modules/SimKnobs.h"

namespace {

using State = VPNConnectionState;

// The request path the tests watch on the service and make fail or hang.
const QString connectPath = QStringLiteral("/v1/connect");

class ConnectRoadTest : public EngineFixture
{
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        // With no profile stored yet the status settles at invalid; this waits for the engine to
        // finish starting before anything is measured.
        ASSERT_TRUE(runUntil([&] { return engine->status->connectionStatus() == NEVPNStatus::invalid; }));
        // A further 200 ms lets late start-up states arrive, so the takeStates below discards them
        // and each test sees only its own.
        runFor(200ms);
        takeStates();
    }
    std::optional<QString> connectedCity() const { return settings->connectedCity(); }
};

struct ConnectCase
{
    const char *name;
    const char *picked;      // city handed to connect; none for the fastest server
    LocationForConnect connectTo;
    const char *assigned;    // city the service assigns
    const char *shown;       // city the connected state names
    bool expectPrivateEntry; // the catalogue's private entry is asked for
};

// Runs the connect test once per ConnectCase in the instantiation below.
class ConnectsTo : public ConnectRoadTest, public testing::WithParamInterface<ConnectCase>
{
};

} // namespace

TEST_P(ConnectsTo, PublishesConnectingThenConnectedAndWritesTheProfile)
{
    const ConnectCase &c = GetParam();
    // A null pick means the fastest server, so `!picked` below sets isFastest exactly when no city
    // is given.
    const ServerObjectPtr picked = c.picked ? city(QLatin1String(c.picked)) : nullptr;
    const auto outcome = finish(engine->connection->connect(picked, !picked, c.connectTo));
    ASSERT_TRUE(outcome.ok()) << describeError(outcome.error).toStdString();
    const ServerObjectPtr shown = city(QLatin1String(c.shown));
    // The connected state names `shown`, which differs from the assigned city in the country case:
    // "man" is shown while the service assigns "lon".
    ASSERT_TRUE(runUntil([&] { return !states.isEmpty() && states.last() == State::connected(shown); }));

    // The connecting state carries the pick as handed in, null in the fastest case.
    EXPECT_EQ(takeStates(), (QList<State>{State::disconnected(), State::connecting(picked), State::connected(shown)}));
    EXPECT_EQ(connectedCity(), QLatin1String(c.assigned));
    ASSERT_EQ(catalogue->connectedTo.size(), 1);
    // The null check covers a call that received no entry; for "lon" the fixture's city() returns
    // the public entry, listed first, yet the private case expects the catalogue's connect to have
    // received the private one.
    EXPECT_EQ(catalogue->connectedTo.first() && catalogue->connectedTo.first()->isPrivate(), c.expectPrivateEntry);

    const VPNProfile &profile = storedProfile();
    ASSERT_TRUE(profile.protocolConfiguration);
    // The profile names the city the service assigned, not the one shown: "lon-1…" in the country
    // case.
    EXPECT_EQ(profile.protocolConfiguration->remoteIdentifier, QLatin1String(c.assigned) + "-1.vpn.varnhold.test");
    EXPECT_TRUE(profile.protocolConfiguration->serverAddress.startsWith(QLatin1String("192.0.2.")));
    EXPECT_EQ(profile.protocolConfiguration->localIdentifier, QStringLiteral("Varnhold"));
    EXPECT_TRUE(profile.protocolConfiguration->useExtendedAuthentication);
    EXPECT_FALSE(profile.protocolConfiguration->includeAllNetworks);
    EXPECT_TRUE(profile.isEnabled);
    EXPECT_TRUE(profile.isOnDemandEnabled);
    EXPECT_EQ(profile.onDemandRules, (QList<NEOnDemandRuleConnect>{{NEOnDemandRuleInterfaceType::any}}));
    EXPECT_TRUE(engine->vpn->tunnelPassword().has_value());
}

// Four cases: a plain city, a city with a private entry, a country, and the fastest server.
INSTANTIATE_TEST_SUITE_P(
    Engine, ConnectsTo,
    testing::Values(ConnectCase{"city", "par", LocationForConnect::city, "par", "par", false},
                    ConnectCase{"cityWithPrivateEntry", "lon", LocationForConnect::city, "lon", "lon", true},
                    ConnectCase{"country", "man", LocationForConnect::country, "lon", "man", false},
                    ConnectCase{"fastest", nullptr, LocationForConnect::city, "fra", "fra", false}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(ConnectRoadTest, ServiceRefusalsReachTheCallerAsTheirCodes)
{
    struct Refusal
    {
        QString knob;
        QVariant value;
        APIError::ErrorCode code;
    };
    // Each refusal is a service knob and the APIError code it must reach the caller as.
    for (const Refusal &refusal : {Refusal{SimKnobs::connectionLimitReached, true, APIError::ErrorCode::connectionLimitReached},
                                   Refusal{SimKnobs::unavailableGateways, QVariantList{0},
                                           APIError::ErrorCode::serverNotAvailable}}) {
        // The knob is removed right after the attempt, so the next refusal and later tests start
        // from a clean service.
        sim->state().insert(refusal.knob, refusal.value);
        const auto outcome = finish(engine->connection->connect(city("par"), false, LocationForConnect::city));
        sim->state().remove(refusal.knob);
        ASSERT_TRUE(outcome.errorAs<APIError>());
        EXPECT_EQ(outcome.errorAs<APIError>()->code(), refusal.code);
        // The attempt falls back to disconnected, and no profile is written.
        EXPECT_EQ(takeStates(), (QList<State>{State::disconnected(), State::connecting(city("par")), State::disconnected()}));
        EXPECT_FALSE(engine->vpn->storedProfile());
    }
}

TEST_F(ConnectRoadTest, WithoutInternetFailsAtOnceAndSendsNothing)
{
    // The offline path goes to both the system VPN's monitor and the engine's reachability
    // monitor.
    setPath(FakePathMonitor::offline());
    // The engine must already show noInternet before connecting, so the connect fails from known
    // state.
    ASSERT_TRUE(runUntil([&] { return engine->state->connectionState() == State::noInternet(); }));
    takeStates();

    const auto outcome = finish(engine->connection->connect(city("par"), false, LocationForConnect::city));
    ASSERT_TRUE(outcome.errorAs<VPNError>());
    EXPECT_EQ(outcome.errorAs<VPNError>()->kind(), VPNError::noInternet);
    // Connecting is still published before the failure turns into noInternet.
    EXPECT_EQ(takeStates(), (QList<State>{State::disconnected(), State::connecting(city("par")), State::noInternet()}));
    // The failure comes before any credentials request is sent.
    EXPECT_TRUE(sim->requests(connectPath).isEmpty());
    EXPECT_FALSE(engine->vpn->storedProfile());
}

TEST_F(ConnectRoadTest, CredentialsThatNeverComeTimeOutAndLeaveDisconnected)
{
    // The credentials request is received but never answered, so only the engine's own limit can
    // end the connect.
    sim->setFault(connectPath, FaultPlan{.action = FaultPlan::Action::NeverAnswer});
    const QDateTime begun = clock.now();
    const auto outcome = start(engine->connection->connect(city("par"), false, LocationForConnect::city));
    ASSERT_TRUE(runUntil([&] { return !sim->requests(connectPath).isEmpty(); }));
    // the wait for the request moved the clock too, the more so on a busy machine
    const std::chrono::milliseconds spent(begun.msecsTo(clock.now()));
    // If the wait took 9900 ms or more, the still-unfinished check below would mean nothing.
    ASSERT_LT(spent, 9900ms);
    // This brings the clock to exactly 9900 ms after `begun`, where the connect must still be
    // pending; the steps that follow take it past its limit.
    clock.advance(9900ms - spent);
    EXPECT_FALSE(outcome->finished);
    ASSERT_TRUE(runUntil([&] { return outcome->finished; }));
    ASSERT_TRUE(outcome->errorAs<VPNError>());
    EXPECT_EQ(outcome->errorAs<VPNError>()->kind(), VPNError::connectionTimeout);
    EXPECT_EQ(takeStates(), (QList<State>{State::disconnected(), State::connecting(city("par")), State::disconnected()}));
    EXPECT_FALSE(engine->vpn->storedProfile());
}

TEST_F(ConnectRoadTest, RefusedStartIsExcusedWhenTheTunnelComesUpMeanwhile)
{
    engine->vpn->knobs.refuseStart = true;
    SimulatedSystemVPN *vpn = engine->vpn;
    // the refusal is followed by the system bringing the tunnel up after all
    QObject::connect(vpn, &SystemVPNManagerProtocol::startRequested, vpn, [vpn] {
        // Deferred with a zero timer, the tunnel comes up only after the start has been refused,
        // which is the order under test.
        QTimer::singleShot(0, vpn, [vpn] {
            vpn->knobs.refuseStart = false;
            vpn->injectStatus(NEVPNStatus::connecting);
        });
    }, Qt::SingleShotConnection);
    const auto outcome = finish(engine->connection->connect(city("par"), false, LocationForConnect::city));
    EXPECT_TRUE(outcome.ok()) << describeError(outcome.error).toStdString();
    // The test brings the tunnel up itself, since the simulated system only reported connecting.
    engine->vpn->injectStatus(NEVPNStatus::connected);
    ASSERT_TRUE(runUntil([&] { return engine->state->connectionState() == State::connected(city("par")); }));
    EXPECT_EQ(connectedCity(), QStringLiteral("par"));
}

TEST_F(ConnectRoadTest, AConnectWhileConnectedRestartsTheTunnelOnTheNewProfile)
{
    connectTo(QStringLiteral("par"));
    // The Paris address is kept, to show the second connect wrote a new profile.
    const QString parisServer = storedProfile().protocolConfiguration->serverAddress;
    QSignalSpy stops(engine->vpn, &SystemVPNManagerProtocol::stopRequested);
    QSignalSpy starts(engine->vpn, &SystemVPNManagerProtocol::startRequested);
    takeStates();

    // as the voice shortcut's quick connect does, with the tunnel up
    connectTo(QStringLiteral("lon"));

    EXPECT_NE(storedProfile().protocolConfiguration->serverAddress, parisServer);
    // the tunnel went down and came up again: it runs on the London profile now
    EXPECT_GE(stops.count(), 1);
    // Stopping may be requested more than once, but the tunnel is started exactly once for London.
    EXPECT_EQ(starts.count(), 1);
    EXPECT_EQ(engine->vpn->status(), NEVPNStatus::connected);
    EXPECT_EQ(connectedCity(), QStringLiteral("lon"));
}

TEST_F(ConnectRoadTest, RefusedStartWithTheTunnelDownFails)
{
    engine->vpn->knobs.refuseStart = true;
    const auto outcome = finish(engine->connection->connect(city("par"), false, LocationForConnect::city));
    ASSERT_TRUE(outcome.errorAs<VPNError>());
    EXPECT_EQ(outcome.errorAs<VPNError>()->kind(), VPNError::vpnConnectionFailed);
    // 300 ms lets any late state arrive before the list is checked.
    runFor(300ms);
    EXPECT_EQ(takeStates(), (QList<State>{State::disconnected(), State::connecting(city("par")), State::disconnected()}));
    EXPECT_EQ(engine->vpn->status(), NEVPNStatus::disconnected);
}

namespace {

// What a cancellation case arranges and watches.
struct CancelScene
{
    // References into the fixture, so arrange and cancelWhen act on the running engine's parts.
    SimulatedSystemVPN &vpn;
    ServiceSim &sim;
    InMemorySecretStore &secrets;
    KeyChainStorage &keychain;
};

struct CancelCase
{
    const char *name;
    // Run before the connect starts, to make it stall at the stage under test.
    std::function<void(CancelScene &)> arrange;
    // Polled while the clock runs; once true, the connect is cancelled there.
    std::function<bool(CancelScene &)> cancelWhen;
};

class CancelsDuring : public ConnectRoadTest, public testing::WithParamInterface<CancelCase>
{
};

} // namespace

TEST_P(CancelsDuring, TheConnectEndsCancelledWithTheTunnelStopped)
{
    const CancelCase &c = GetParam();
    CancelScene scene{*engine->vpn, *sim, secrets, *keychain};
    c.arrange(scene);
    const auto outcome = start(engine->connection->connect(city("par"), false, LocationForConnect::city));
    ASSERT_TRUE(runUntil([&] { return c.cancelWhen(scene); }));
    // The cancel must land while the connect is still pending, or the case tests nothing.
    ASSERT_FALSE(outcome->finished);
    const auto cancelled = finish(engine->connection->cancelCurrentConnection());
    EXPECT_TRUE(cancelled.ok());
    // Frees the keychain read held in the keychainRead case, so the connect can run on and see the
    // cancel.
    secrets.releaseReads();
    ASSERT_TRUE(runUntil([&] { return outcome->finished; }));
    ASSERT_TRUE(outcome->errorAs<VPNError>()) << describeError(outcome->error).toStdString();
    EXPECT_EQ(outcome->errorAs<VPNError>()->kind(), VPNError::connectionCancelled);

    runFor(300ms);
    const QList<State> published = takeStates();
    // Disconnected, connecting, then at least the closing disconnected; states in between may vary
    // by case.
    ASSERT_GE(published.size(), 3);
    EXPECT_EQ(published.mid(0, 2), (QList<State>{State::disconnected(), State::connecting(city("par"))}));
    EXPECT_EQ(published.last(), State::disconnected());
    EXPECT_NE(engine->vpn->status(), NEVPNStatus::connected);
    EXPECT_FALSE(storedProfile().isOnDemandEnabled);
}

INSTANTIATE_TEST_SUITE_P(
    Engine, CancelsDuring,
    testing::Values(
        CancelCase{"keychainRead",
                   [](CancelScene &p) {
                       // With the cache empty the connect has to read the secret store, where
                       // holdReads parks it.
                       p.keychain.clearCache();
                       p.secrets.holdReads();
                   },
                   [](CancelScene &p) { return p.secrets.readCount() > 0; }},
        CancelCase{"credentials",
                   [](CancelScene &p) {
                       // The cancel comes while the credentials request waits for an answer that
                       // never arrives.
                       p.sim.setFault(connectPath, FaultPlan{.action = FaultPlan::Action::NeverAnswer});
                   },
                   [](CancelScene &p) { return !p.sim.requests(connectPath).isEmpty(); }},
        CancelCase{"profileWrite", [](CancelScene &p) { p.vpn.knobs.preferencesLatency = 300ms; },
                   [](CancelScene &p) { return !p.sim.requests(connectPath).isEmpty(); }},
        CancelCase{"startExcuse", [](CancelScene &p) { p.vpn.knobs.refuseStart = true; },
                   [](CancelScene &p) { return p.vpn.storedProfile().has_value(); }}),
    [](const auto &info) { return std::string(info.param.name); });
