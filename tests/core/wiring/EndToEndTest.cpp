/*
 * Starts the whole container against the service simulator and drives it only through public
 * protocols: sign-in through the callback, connecting to a public city, logout, teardown
 * mid-connect and a pause. Each test calls startContainer() and then signIn(), and resolves
 * services from the container as it needs them. The simulator records requests and can be given
 * faults. Results are awaited with finish or waitUntil, and the pause test also pumps events so
 * that late state changes are seen.
 */
#include <QFile>
#include <QList>
#include <gtest/gtest.h>

#include "core/auth/AuthServiceProtocol.h"
#include "core/servers/ServersServiceProtocol.h"
#include "core/socket/WebSocketServiceProtocol.h"
#include "core/tokens/KeyChainStorageProtocol.h"
#include "core/vpn/VPNConnectionServiceProtocol.h"
#include "core/vpn/VPNStateServiceProtocol.h"
#include "core/vpn/VPNStatusServiceProtocol.h"
#include "tools/servicesim/modules/SimSocket.h"
#include "tools/servicesim/modules/SimTokens.h"
#include "WiringFixture.h"

namespace {
class EndToEnd : public WiringFixture
{
protected:
    // Signs in through the browser's callback, as the shell hands it over.
    void signIn()
    {
        const auto signedIn = finish(resolve<AuthServiceProtocol>()->handleAuthCallback(signInCallback()));
        ASSERT_TRUE(signedIn.ok()) << describeError(signedIn.error).toStdString();
        // The callback's value must be true; it is not enough that the task ended without an
        // error.
        ASSERT_TRUE(*signedIn.value);
        ASSERT_TRUE(resolve<AuthServiceProtocol>()->isAuthorized());
    }
    // Waits for the catalogue, then returns the first non-private server, or null when there is
    // none, which callers assert against.
    ServerObjectPtr publicCity()
    {
        const auto servers = resolve<ServersServiceProtocol>();
        EXPECT_TRUE(waitUntil([&] { return !servers->servers().isEmpty(); })) << "no catalogue";
        for (const ServerObjectPtr &server : servers->servers())
            if (!server->isPrivate())
                return server;
        return nullptr;
    }
};
} // namespace

// The single connect request must carry, as its bearer, the access token stored in the keychain.
TEST_F(EndToEnd, SignInThenConnectToACity)
{
    startContainer();
    signIn();
    const ServerObjectPtr city = publicCity();
    ASSERT_NE(city, nullptr);

    const auto connected = finish(resolve<VPNConnectionServiceProtocol>()->connect(city, false, LocationForConnect::city));

    ASSERT_TRUE(connected.ok()) << describeError(connected.error).toStdString();
    const auto vpnState = resolve<VPNStateServiceProtocol>();
    EXPECT_TRUE(waitUntil([&] { return vpnState->connectionState() == VPNConnectionState::connected(city); }));
    const auto tokens = awaitOutcome(resolve<KeyChainStorageProtocol>()->getTokenDataModel());
    ASSERT_TRUE(tokens.ok() && tokens.value->has_value());
    const auto connects = sim->requests(QStringLiteral("/v1/connect"));
    ASSERT_EQ(connects.size(), 1);
    EXPECT_EQ(bearerToken(connects.first()), (*tokens.value)->accessToken);
    // the simulated system VPN keeps its state in the configured data folder
    EXPECT_TRUE(QFile::exists(home.filePath(QStringLiteral("data/SystemVPN/simulated.json"))));
}

TEST_F(EndToEnd, SigningOutClosesTheUserSocket)
{
    startContainer();
    signIn();
    SimSocket &socket = SimSocket::of(*sim);
    ASSERT_TRUE(waitUntil([&] { return socket.authenticatedCount() == 1; })) << "the socket did not open";

    ASSERT_TRUE(finish(resolve<AuthServiceProtocol>()->logout()).ok());

    EXPECT_FALSE(resolve<WebSocketServiceProtocol>()->isConnected());
    EXPECT_TRUE(waitUntil([&] { return socket.openCount() == 0; }));
}

// The connect request is never answered; resetting the context must still let the started
// operation finish.
TEST_F(EndToEnd, ClosingTheContainerMidConnectLeavesNothingRunningOnIt)
{
    startContainer();
    signIn();
    const ServerObjectPtr city = publicCity();
    ASSERT_NE(city, nullptr);
    sim->setFault(QStringLiteral("/v1/connect"), FaultPlan{FaultPlan::Action::NeverAnswer});
    const auto connecting = start(resolve<VPNConnectionServiceProtocol>()->connect(city, false, LocationForConnect::city));
    ASSERT_TRUE(waitUntil([&] { return !sim->requests(QStringLiteral("/v1/connect")).isEmpty(); }));

    context.reset();
    EXPECT_TRUE(waitUntil([&] { return connecting->finished; })) << "the connect went on without its services";
}

TEST_F(EndToEnd, APauseShowsPausedOnceTheTunnelIsDownAndNeverDisconnected)
{
    startContainer();
    signIn();
    const ServerObjectPtr city = publicCity();
    ASSERT_NE(city, nullptr);
    ASSERT_TRUE(finish(resolve<VPNConnectionServiceProtocol>()->connect(city, false, LocationForConnect::city)).ok());
    const auto vpnState = resolve<VPNStateServiceProtocol>();
    ASSERT_TRUE(waitUntil([&] { return vpnState->connectionState() == VPNConnectionState::connected(city); }));
    QList<VPNConnectionState> published;
    // Recording starts only after connected, so only the states caused by the pause are checked.
    QObject::connect(vpnState.get(), &VPNStateServiceProtocol::connectionStateChanged,
                     [&](const VPNConnectionState &state) { published.append(state); });

    const auto paused =
        finish(resolve<VPNConnectionServiceProtocol>()->disconnect(DisconnectReason::pause(PauseMode::fiveMinutes)));

    ASSERT_TRUE(paused.ok()) << describeError(paused.error).toStdString();
    const auto status = resolve<VPNStatusServiceProtocol>();
    ASSERT_TRUE(waitUntil([&] { return status->connectionStatus() == NEVPNStatus::disconnected; }))
        << "the tunnel did not go down";
    // the state machine handles the tunnel's last changes after the status is read
    pumpEvents(300ms);
    EXPECT_EQ(vpnState->connectionState(), VPNConnectionState::paused(city, PauseMode::fiveMinutes));
    // No state published during the pause may be disconnected, even briefly.
    for (const VPNConnectionState &state : published)
        EXPECT_NE(state.kind(), VPNConnectionState::Case::disconnected) << "a pause published disconnected";
}
