/*
 * Runs the account-state service over the real WebSocket service against the local service's
 * socket. The test shows that after a reconnection series has given up, each of four ways back
 * starts a fresh series and reopens the socket. The four ways are signing in again, activation,
 * activation followed by its 1.5 s delay, and a network drop and return. Reconnection requests are
 * counted from the socket log and opens at the local service. The manual clock steps one
 * reconnection delay per request.
 */
#include <QSslCertificate>
#include <gtest/gtest.h>

#include "AccountDoubles.h"
#include "core/account/StateService.h"
#include "core/socket/WebSocketService.h"
#include "ProfileClientFixture.h"
#include "tests/support/doubles/FakeNetworkReachability.h"
#include "tests/support/doubles/RecordingVPNConnectionService.h"
#include "tests/support/Harness.h"
#include "tests/support/LogCapture.h"
#include "tools/servicesim/modules/SimSocket.h"

namespace {

struct WayBackCase
{
    const char *name;
    // Performs one way back on the fixture; the class is declared inline here because it is
    // defined below.
    void (*happen)(class UserSocketSeriesTest &test);
};

// The account-state service over the real user socket and the local service, on a manual clock.
class UserSocketSeriesTest : public ProfileClientFixture, public testing::WithParamInterface<WayBackCase>
{
public:
    void SetUp() override
    {
        ProfileClientFixture::SetUp();
        vpnStatus.report(NEVPNStatus::disconnected);
        WebSocketConfiguration configuration;
        // Points the socket at the local gateway's port and trusts the local service's CA
        // certificate.
        configuration.url = QUrl(QStringLiteral("wss://localhost:%1/ws").arg(sim->gatewayUrl(0).port()));
        configuration.extraCaCertificates = QSslCertificate::fromPath(sim->caCertificatePath());
        // Kept so passRequest can step exactly one reconnection delay of this configuration.
        reconnectionDelay = configuration.reconnectionDelay;
        socket = std::make_unique<WebSocketService>(configuration, keychain, gateway, vpn, network, clock);
        state = std::make_unique<StateService>(gateway, keychain, settings, auth, *repository, *socket, network,
                                               vpnStatus, clock);
    }

    SimSocket &simSocket() { return SimSocket::of(*sim); }
    int opens() const { return int(sim->requests(QStringLiteral("/ws")).size()); }
    int requests() const
    {
        return int(std::count_if(log.lines().begin(), log.lines().end(), [](const QString &line) {
            return line.contains(QStringLiteral("Reconnection attempt #"));
        }));
    }
    // Connected on the client side and exactly one authenticated socket on the service side.
    bool isAuthenticated() { return socket->isConnected() && simSocket().authenticatedCount() == 1; }
    void passRequest(int n)
    {
        // Waits until request n is logged, then lets its delay run out.
        ASSERT_TRUE(waitUntil([&] { return requests() == n; })) << "no reconnection request " << n;
        clock.advance(reconnectionDelay);
    }
    // The account state opens the socket; the service then refuses the next two opens and closes
    // it, so the series gives up.
    void giveUp()
    {
        ASSERT_TRUE(awaitOutcome(state->refreshState()).ok());
        ASSERT_TRUE(waitUntil([&] { return isAuthenticated(); }));
        simSocket().refuseOpens(2);
        simSocket().drop(QWebSocketProtocol::CloseCodeNormal);
        // Lets each of three reconnection requests run its delay; the series must then log its
        // permanent failure.
        for (int n = 1; n <= 3; ++n)
            passRequest(n);
        ASSERT_TRUE(log.contains(QStringLiteral("Reconnection failed permanently")));
    }

    LogCapture log{"varnhold.socket"};
    FakeStateAuthService auth;
    FakeNetworkReachability network;
    RecordingVPNConnectionService vpn;
    std::chrono::milliseconds reconnectionDelay{};
    std::unique_ptr<WebSocketService> socket;
    std::unique_ptr<StateService> state;
    RunningTasks tasks;
};

} // namespace

TEST_P(UserSocketSeriesTest, AfterAGiveUpTheNextWayBackStartsANewSeries)
{
    giveUp();
    // An hour with nothing reopening shows the given-up series schedules no further attempt.
    clock.advance(1h);
    EXPECT_EQ(opens(), 3) << "nothing reopens by itself";

    GetParam().happen(*this);
    ASSERT_TRUE(waitUntil([&] { return opens() == 4 && isAuthenticated(); }));
    // a new series: its first failure is request 1 again
    simSocket().drop(QWebSocketProtocol::CloseCodeNormal);
    // The fourth request overall must be logged as attempt #1/3 of the new series and reopen the
    // socket.
    passRequest(4);
    ASSERT_TRUE(waitUntil([&] { return opens() == 5 && isAuthenticated(); }));
    // Attempt #1/3 appears twice, once per series, so the count restarted.
    EXPECT_EQ(log.lines().filter(QStringLiteral("Reconnection attempt #1/3")).size(), 2);
}

INSTANTIATE_TEST_SUITE_P(Account, UserSocketSeriesTest, testing::Values(
    WayBackCase{"signIn", [](UserSocketSeriesTest &test) {
        test.auth.setAuthorized(false);
        test.auth.setAuthorized(true);
    }},
    WayBackCase{"activation", [](UserSocketSeriesTest &test) {
        // Kept running in the fixture's task list, so the refresh is not dropped mid-flight.
        test.tasks.start(test.state->refreshStateOnAppBecameActive());
    }},
    WayBackCase{"wake", [](UserSocketSeriesTest &test) {
        test.tasks.start(test.state->handleAppActivation());
        // The activation refresh starts only after this 1.5 s delay.
        test.clock.advance(1500ms);
    }},
    WayBackCase{"networkChange", [](UserSocketSeriesTest &test) {
        // Network lost and regained.
        test.network.setConnected(false);
        test.network.setConnected(true);
    }}),
    [](const auto &info) { return std::string(info.param.name); });
