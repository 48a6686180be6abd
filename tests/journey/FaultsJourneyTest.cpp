#include "JourneyFixture.h"
#include "text/TextCatalog.h"
#include "tools/servicesim/modules/SimKnobs.h"
#include "tools/servicesim/modules/SimSocket.h"
#include "tools/servicesim/modules/SimTokens.h"

namespace {

// A signed-in user on the map, the main button's fastest connect one click away.
class FaultJourney : public JourneyFixture
{
protected:
    // Lets the client finish what the last step started before it quits: a request that the
    // quit cancels resumes work on services already freed.
    void TearDown() override
    {
        jump(std::chrono::seconds(2));  // the profile's settling pause before its statistics
        qsizetype seen = -1;
        int quiet = 0;
        waitUntil(
            [&] {
                const qsizetype now = sim->requests().size();
                quiet = now == seen ? quiet + 1 : 0;
                seen = now;
                pumpEvents(30ms);
                return quiet >= 10;
            },
            5s);
        JourneyFixture::TearDown();
    }
    void signIn()
    {
        startClient();
        step(QStringLiteral("signed-in"));
        signInThroughTheBrowser();
    }
    bool connected() { return window().shows(QStringLiteral("pauseControl")); }
    bool disconnected() { return window().shows(QStringLiteral("summaryUnprotected")); }
    bool connectFastest()
    {
        return waitFor([&] { return disconnected(); }, "the main button to offer a connect")
            && click(QStringLiteral("mainButton")) && waitFor([&] { return connected(); }, "connected");
    }
    bool disconnect()
    {
        return click(QStringLiteral("mainButton")) && waitFor([&] { return disconnected(); }, "disconnected");
    }
    // Moves the client's clock on by `stride` between looks until `condition` holds: the client's
    // own waits pass at once. A stride as long as a request's time-out would fail requests that
    // are merely slow on a busy machine.
    bool waitWithClock(const std::function<bool()> &condition, const char *what, std::chrono::milliseconds stride)
    {
        return waitFor(
            [&] {
                if (condition())
                    return true;
                jump(stride);
                pumpEvents(20ms);
                return condition();
            },
            what, 20s);
    }
    int lastConnectGateway() const
    {
        const QList<SimRequest> connects = sim->requests(QStringLiteral("/v1/connect"));
        return connects.isEmpty() ? -2 : connects.last().gateway;
    }
};

} // namespace

// The gateway the client talks to stops answering while the user is connected: the user can
// still disconnect, and the next gateway serves the next connect.
TEST_F(FaultJourney, CurrentGatewayStopsAnswering)
{
    signIn();
    ASSERT_FALSE(HasFatalFailure());
    step(QStringLiteral("connected"));
    ASSERT_TRUE(connectFastest());
    const int first = sim->requests(QStringLiteral("/v1/connect")).last().gateway;
    ASSERT_GE(first, 0);

    step(QStringLiteral("gateway-gone"));
    sim->stopGateway(first);
    sim->clearRequests();
    ASSERT_TRUE(disconnect());

    step(QStringLiteral("connected-through-the-next"));
    ASSERT_TRUE(connectFastest());
    EXPECT_GE(lastConnectGateway(), 0);
    EXPECT_NE(lastConnectGateway(), first);
}

// Every access token runs out while the user moves between tabs that each ask the service for
// their data; the refresh answers slowly, so the requests refused meanwhile all wait on it. One
// refresh serves them all, the pages fill and the user stays signed in.
TEST_F(FaultJourney, AccessTokenExpiresWithRequestsInFlight)
{
    signIn();
    ASSERT_FALSE(HasFatalFailure());
    step(QStringLiteral("tokens-expired"));
    SimTokens &tokens = SimTokens::of(*sim);
    const auto valid = [&](const SimRequest &request) {
        return tokens.accountForAccessToken(bearerToken(request)).has_value();
    };
    sim->setFault(QStringLiteral("/v1/refresh"), FaultPlan{.delay = 1500ms, .times = 1});
    tokens.expireAccessTokens();
    sim->clearRequests();
    ASSERT_TRUE(click(QStringLiteral("tabButton-person.circle")));
    ASSERT_TRUE(click(QStringLiteral("tabButton-bolt.horizontal.icloud")));
    ASSERT_TRUE(waitFor([&] { return !sim->requests(QStringLiteral("/v1/refresh")).isEmpty(); }, "a refresh"));

    step(QStringLiteral("refreshed-once"));
    ASSERT_TRUE(waitFor(
        [&] {
            const QList<SimRequest> statistics = sim->requests(QStringLiteral("/v1/statistics"));
            return std::any_of(statistics.cbegin(), statistics.cend(), valid);
        },
        "the statistics asked for again with the new token"));
    int refused = 0;
    for (const SimRequest &request : sim->requests()) {
        if (!bearerToken(request).isEmpty() && !valid(request))
            ++refused;
    }
    EXPECT_GE(refused, 3) << "fewer than three requests were in flight on the expired token";
    pumpEvents(300ms);
    EXPECT_EQ(sim->requests(QStringLiteral("/v1/refresh")).size(), 1);
    EXPECT_EQ(tokens.spentRefreshTokenReuses(), 0);

    step(QStringLiteral("still-signed-in"));
    ASSERT_TRUE(click(QStringLiteral("tabButton-person.circle")));
    ASSERT_TRUE(waitFor([&] { return window().shows(QStringLiteral("accountInfoSection")); }, "the account's card"));
    EXPECT_FALSE(window().shows(QStringLiteral("accountNotLoggedInCard")));
}

// The service drops the user socket on an error (not a goodbye, after which the client waits
// for its next account refresh): the client opens it again and authenticates, also when the
// drop comes with every access token expired, after a refresh.
TEST_F(FaultJourney, UserSocketDrops)
{
    signIn();
    ASSERT_FALSE(HasFatalFailure());
    SimSocket &socket = SimSocket::of(*sim);
    ASSERT_TRUE(waitFor([&] { return socket.authenticatedCount() == 1; }, "the user socket"));
    const int accepted = socket.acceptedCount();

    step(QStringLiteral("socket-dropped"));
    socket.drop(QWebSocketProtocol::CloseCodeBadOperation);
    ASSERT_TRUE(waitWithClock([&] { return socket.acceptedCount() > accepted && socket.authenticatedCount() == 1; },
                              "the socket to open and authenticate again", 100ms));

    step(QStringLiteral("dropped-with-tokens-expired"));
    SimTokens::of(*sim).expireAccessTokens();
    sim->clearRequests();
    const int acceptedBefore = socket.acceptedCount();
    socket.drop(QWebSocketProtocol::CloseCodeBadOperation);
    ASSERT_TRUE(waitWithClock(
        [&] { return socket.acceptedCount() > acceptedBefore && socket.authenticatedCount() == 1; },
        "the socket to authenticate again after a refresh", 100ms));
    // an account refresh racing the socket may renew the tokens a second time, never with a spent one
    EXPECT_FALSE(sim->requests(QStringLiteral("/v1/refresh")).isEmpty());
    EXPECT_EQ(SimTokens::of(*sim).spentRefreshTokenReuses(), 0);

    step(QStringLiteral("still-connects"));
    ASSERT_TRUE(connectFastest());
}

// The service refuses the connect because the account's devices are all in use: the alert says
// so and the panel goes back to disconnected.
TEST_F(FaultJourney, ConnectRefusedWithTheDeviceLimit)
{
    signIn();
    ASSERT_FALSE(HasFatalFailure());
    sim->state().insert(SimKnobs::connectionLimitReached, true);

    step(QStringLiteral("device-limit"));
    ASSERT_TRUE(waitFor([&] { return disconnected(); }, "the main button to offer a connect"));
    ASSERT_TRUE(click(QStringLiteral("mainButton")));
    ASSERT_TRUE(waitFor([&] { return window().shows(QStringLiteral("routerAlertButton")); }, "the device-limit alert"));
    EXPECT_EQ(textOf(QStringLiteral("routerAlertTitle")), R::string().localizable().device_limit_reached().text());

    step(QStringLiteral("disconnected"));
    ASSERT_TRUE(click(QStringLiteral("routerAlertButton")));
    ASSERT_TRUE(waitFor([&] { return !window().shows(QStringLiteral("routerAlertButton")) && disconnected(); },
                        "the alert to close on a disconnected panel"));

    step(QStringLiteral("connects-once-a-device-is-free"));
    sim->state().remove(SimKnobs::connectionLimitReached);
    ASSERT_TRUE(connectFastest());
}

// Every gateway of the service goes away while the user connects: the panel does not stay on
// "connecting", and once the service is back a connect goes through.
TEST_F(FaultJourney, ServiceGoesAwayEntirely)
{
    signIn();
    ASSERT_FALSE(HasFatalFailure());

    step(QStringLiteral("service-gone"));
    ASSERT_TRUE(waitFor([&] { return disconnected(); }, "the main button to offer a connect"));
    for (int gateway = 0; gateway < sim->gatewayCount(); ++gateway)
        sim->stopGateway(gateway);
    ASSERT_TRUE(click(QStringLiteral("mainButton")));
    bool wasConnecting = false;
    ASSERT_TRUE(waitWithClock(
        [&] {
            wasConnecting = wasConnecting || window().shows(QStringLiteral("summaryConnecting"))
                         || window().shows(QStringLiteral("routerAlertButton"));
            return wasConnecting && disconnected();
        },
        "the panel to leave connecting", 1s));

    step(QStringLiteral("service-back"));
    if (window().shows(QStringLiteral("routerAlertButton"))) {
        ASSERT_TRUE(click(QStringLiteral("routerAlertButton")));
    }
    for (int gateway = 0; gateway < sim->gatewayCount(); ++gateway)
        ASSERT_TRUE(sim->startGateway(gateway));
    ASSERT_TRUE(connectFastest());
}

// The service takes the connect request and never answers it: the panel gives up on its own
// time instead of showing "connecting" for ever.
TEST_F(FaultJourney, ServiceNeverAnswersTheConnect)
{
    signIn();
    ASSERT_FALSE(HasFatalFailure());

    step(QStringLiteral("connect-unanswered"));
    ASSERT_TRUE(waitFor([&] { return disconnected(); }, "the main button to offer a connect"));
    sim->setFault(QStringLiteral("/v1/connect"), FaultPlan{.action = FaultPlan::Action::NeverAnswer});
    ASSERT_TRUE(click(QStringLiteral("mainButton")));
    ASSERT_TRUE(waitFor([&] { return window().shows(QStringLiteral("summaryConnecting")); }, "connecting"));
    ASSERT_TRUE(waitWithClock([&] { return disconnected(); }, "the panel to leave connecting", 1s));

    step(QStringLiteral("service-answers-again"));
    sim->clearFaults();
    ASSERT_TRUE(connectFastest());
}
