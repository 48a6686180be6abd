/*
 * Drives the user socket's reconnection rules against the local service on a manual clock. Each
 * test opens through the fixture, then makes the server close, refuse or stall sockets.
 * passRequest lets each reconnection delay pass, and the test then compares requests, attempts and
 * opens read from the captured log and the sim. After unanswered sockets, the third request of a
 * series gives up. The parameterized suites vary how long a socket stayed open, what proved that
 * it answered, and how a handshake failed.
 */
#include "WebSocketServiceFixture.h"

// Closes, reconnection series, pings and failed handshakes.
TEST_F(WebSocketServiceTest, AServerCloseReconnectsUnlessItIsGoingAway)
{
    open();
    // Spends request 1 on a normal close first, so the GoingAway close below comes after a
    // reconnection that was answered.
    dropAndReopen(1);
    socket().drop(QWebSocketProtocol::CloseCodeGoingAway);
    ASSERT_TRUE(waitUntil([&] { return !service->isConnected(); }));
    // A minute of clock time lets any timer the close scheduled fire. Requests stays at 1 and
    // attempts at 2, which shows GoingAway asked for nothing.
    clock.advance(1min);
    EXPECT_EQ(requests(), 1);
    EXPECT_EQ(attempts(), 2);
}

TEST_F(WebSocketServiceTest, FailedOpensCountInTheSeriesWhichGivesUpAtItsLimit)
{
    open();
    // Ten refusals are more than the series can use, so every reopening in this series fails.
    socket().refuseOpens(10);
    socket().drop(QWebSocketProtocol::CloseCodeNormal);
    // Requests 1 and 2 connect and are refused; request 3 gives up without connecting.
    passRequest(1);
    passRequest(2);
    passRequest(3);
    EXPECT_TRUE(gaveUp());
    EXPECT_EQ(attempts(), 3);
    // opens() counts every upgrade the service received at "/ws", refused ones included: the first
    // open plus requests 1 and 2 make 3.
    EXPECT_EQ(opens(), 3);
    EXPECT_FALSE(service->isConnected());
    clock.advance(1min);
    // Time passing after the give up starts no further attempt.
    EXPECT_EQ(attempts(), 3);

    // The next failure starts a new series.
    sim->clearFaults();
    // An explicit connect after a give up opens normally.
    ASSERT_TRUE(awaitOutcome(service->connect()).ok());
    ASSERT_TRUE(waitUntil([&] { return isAuthenticated(); }));
    // With one refusal, request 4 is refused and request 5 opens. The series ends connected, and
    // the give-up line still appears only once.
    socket().refuseOpens(1);
    socket().drop(QWebSocketProtocol::CloseCodeNormal);
    passRequest(4);
    passRequest(5);
    // 3 from the first series, plus this connect, request 4 and request 5, make 6.
    ASSERT_TRUE(waitUntil([&] { return isAuthenticated() && opens() == 6; }));
    EXPECT_EQ(count(QStringLiteral("Reconnection failed permanently")), 1);
}

namespace {

struct LifetimeCase
{
    const char *name;
    // The clock advances by this much before each close.
    std::chrono::milliseconds lifetime;  // of each socket before the server closes it
    // Whether the third close still reopens instead of giving up.
    bool goesOn;
};

class ServerCloses : public WebSocketServiceTest, public testing::WithParamInterface<LifetimeCase> {};

} // namespace

TEST_P(ServerCloses, ThreeClosesOfSocketsOpenLongEnoughStartNewSeriesAndOthersEndTheSeries)
{
    open();
    for (int close = 1; close <= 3; ++close) {
        // The socket's age at the close decides whether the close continues the series or starts a
        // new one.
        clock.advance(GetParam().lifetime);
        socket().drop(QWebSocketProtocol::CloseCodeNormal);
        // Each close makes one request, so the request number equals the loop index.
        passRequest(close);
        if (close < 3 || GetParam().goesOn) {
            // In the short cases, the third request gives up and no socket opens, so the wait is
            // skipped there.
            ASSERT_TRUE(waitUntil([&] { return opens() == close + 1 && isAuthenticated(); })) << "close " << close;
        }
    }
    EXPECT_EQ(gaveUp(), !GetParam().goesOn);
    EXPECT_EQ(opens(), GetParam().goesOn ? 4 : 3);
    // A long-lived socket restarts the count at every close, which gives three "#1/3" lines.
    // Otherwise only the first close logs "#1/3", and the later closes continue that series.
    EXPECT_EQ(count(QStringLiteral("Reconnection attempt #1/3")), GetParam().goesOn ? 3 : 1);
}

// With the default configuration, ten seconds open is long enough, while one and a half seconds
// and zero are not.
INSTANTIATE_TEST_SUITE_P(Socket, ServerCloses, testing::Values(
    LifetimeCase{"openTenSeconds", 10s, true},
    LifetimeCase{"openOneAndAHalfSeconds", 1500ms, false},
    LifetimeCase{"droppedAtOnce", 0ms, false}),
    [](const auto &info) { return std::string(info.param.name); });

namespace {

struct UnprovenCase
{
    const char *name;
    // Runs on the sim before the service is made, so the fault holds from the first open.
    void (*arrange)(ServiceSim &sim);
    // The token refreshes the fake auth service must have counted by the give up.
    int refreshes;
};

class UnprovenSockets : public WebSocketServiceTest, public testing::WithParamInterface<UnprovenCase> {};

// What shows the service that a socket answered: a message it read, a pong, or staying open for
// answeredAfter.
enum class Proof { message, pong, stayedOpen };

struct ProofCase
{
    const char *name;
    Proof proof;
};

class ProvenSockets : public WebSocketServiceTest, public testing::WithParamInterface<ProofCase> {};

} // namespace

TEST_P(UnprovenSockets, SocketsThatOpenAndFailAtOnceStillEndTheSeriesAtItsLimit)
{
    GetParam().arrange(*sim);
    make();
    ASSERT_TRUE(awaitOutcome(service->connect()).ok());
    // the first open, then requests 1 and 2 connect; request 3 gives up
    passRequest(1);
    passRequest(2);
    passRequest(3);
    EXPECT_TRUE(gaveUp());
    EXPECT_EQ(opens(), 3);
    EXPECT_FALSE(service->isConnected());
    // Expired access tokens and revoked refresh tokens give one failed refresh for each of the
    // three opens. The keychain stays unchanged because a failed refresh writes nothing. A socket
    // closed at once refuses nothing about tokens, so it counts zero.
    EXPECT_EQ(auth->refreshes, GetParam().refreshes);
    // giving up leaves no socket open at the service
    EXPECT_TRUE(waitUntil([&] { return socket().openCount() == 0; }));
}

INSTANTIATE_TEST_SUITE_P(Socket, UnprovenSockets, testing::Values(
    UnprovenCase{"tokenRefusedAndNotRenewed", [](ServiceSim &sim) {
        SimTokens::of(sim).expireAccessTokens();
        SimTokens::of(sim).revokeRefreshTokens();
    }, 3},
    UnprovenCase{"closedRightAfterAccepting", [](ServiceSim &sim) {
        // Closes each socket the sim accepts as soon as it connects, before the client can read
        // anything from it.
        QObject::connect(&sim, &ServiceSim::webSocketConnected, &sim,
                         [](QWebSocket *socket, int) { socket->close(QWebSocketProtocol::CloseCodeNormal); });
    }, 0}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_P(ProvenSockets, ASocketThatAnsweredStartsANewSeries)
{
    if (GetParam().proof != Proof::stayedOpen)
        configuration.answeredAfter = 1h;  // only the proof under test counts
    open();
    // Request 1 is spent before the proof, so without the proof the series would already be under
    // way.
    dropAndReopen(1);
    switch (GetParam().proof) {
    case Proof::message:
        // Only the fact that the message was read matters here; a token notice without a payload
        // serves.
        sendAndWaitHandled(message("token"));
        break;
    case Proof::pong:
        // One ping interval makes the service ping, and the "Ping successful" line shows the pong
        // came back.
        clock.advance(configuration.pingInterval);
        ASSERT_TRUE(waitUntil([&] { return log.contains(QStringLiteral("Ping successful")); }));
        break;
    case Proof::stayedOpen:
        // Exactly the threshold counts as staying open long enough.
        clock.advance(configuration.answeredAfter);
        break;
    }
    // Requests 1 and 2 of a new series both connect: the refused one and the one that opens.
    socket().refuseOpens(1);
    socket().drop(QWebSocketProtocol::CloseCodeNormal);
    passRequest(2);
    // Without the proof, request 2 would be refused and request 3 would give up as the last of the
    // old series.
    passRequest(3);
    // The first open, request 1, refused request 2 and request 3 make 4 opens.
    ASSERT_TRUE(waitUntil([&] { return opens() == 4 && isAuthenticated(); }));
    EXPECT_FALSE(gaveUp());
}

INSTANTIATE_TEST_SUITE_P(Socket, ProvenSockets, testing::Values(
    ProofCase{"message", Proof::message},
    ProofCase{"pong", Proof::pong},
    ProofCase{"stayedOpen", Proof::stayedOpen}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(WebSocketServiceTest, ASocketOpenJustShortOfTheThresholdHasNotAnswered)
{
    open();
    dropAndReopen(1);
    // One millisecond short of the threshold checks the boundary from below.
    clock.advance(configuration.answeredAfter - 1ms);
    socket().drop(QWebSocketProtocol::CloseCodeNormal);
    passRequest(2);
    // "#2/3" shows the close continued the series begun by request 1, rather than starting at
    // "#1/3".
    EXPECT_TRUE(log.contains(QStringLiteral("Reconnection attempt #2/3")));
}

TEST_F(WebSocketServiceTest, AfterAGiveUpTheNetworkComingBackStartsANewSeries)
{
    open();
    // Two refusals: requests 1 and 2 fail, and request 3 gives up.
    socket().refuseOpens(2);
    socket().drop(QWebSocketProtocol::CloseCodeNormal);
    passRequest(1);
    passRequest(2);
    passRequest(3);
    ASSERT_TRUE(gaveUp());

    // Losing the network starts no attempt.
    network.setConnected(false);
    EXPECT_EQ(attempts(), 3);
    network.setConnected(true);
    // The network's return after a give up makes one new attempt, the fourth, which opens and
    // authenticates.
    ASSERT_TRUE(waitUntil([&] { return opens() == 4 && isAuthenticated(); }));
    EXPECT_EQ(attempts(), 4);
}

TEST_F(WebSocketServiceTest, TheNetworkComingBackStartsNothingWhileASeriesRunsOrAfterDisconnect)
{
    open();
    // A network flap while connected starts nothing.
    network.setConnected(false);
    network.setConnected(true);
    EXPECT_EQ(attempts(), 1);

    socket().drop(QWebSocketProtocol::CloseCodeNormal);
    ASSERT_TRUE(waitUntil([&] { return requests() == 1; }));
    network.setConnected(false);
    network.setConnected(true);
    EXPECT_EQ(attempts(), 1) << "the pending reconnection serves";

    service->disconnect();  // signed out
    // Lets any pending delay run out before and after the flap; neither makes an attempt.
    clock.advance(1min);
    network.setConnected(false);
    network.setConnected(true);
    clock.advance(1min);
    EXPECT_EQ(attempts(), 1);
}

TEST_F(WebSocketServiceTest, DisconnectEndsAPendingReconnection)
{
    open();
    socket().drop(QWebSocketProtocol::CloseCodeNormal);
    ASSERT_TRUE(waitUntil([&] { return requests() == 1; }));
    service->disconnect();
    // A minute of clock time lets any reconnection timer fire, yet no attempt or open follows the
    // disconnect.
    clock.advance(1min);
    EXPECT_EQ(attempts(), 1);
    EXPECT_EQ(opens(), 1);
}

TEST_F(WebSocketServiceTest, PingsKeepAnAnsweredSocketOpen)
{
    open();
    for (int ping = 1; ping <= 3; ++ping) {
        // Each ping interval brings exactly one more successful ping, so pings come one per
        // interval.
        clock.advance(configuration.pingInterval);
        ASSERT_TRUE(waitUntil([&] { return count(QStringLiteral("Ping successful")) == ping; }));
    }
    // Passing the pong deadline after answered pings leaves the socket connected with its single
    // attempt.
    clock.advance(configuration.pongDeadline);
    EXPECT_TRUE(service->isConnected());
    EXPECT_EQ(attempts(), 1);
}

TEST_F(WebSocketServiceTest, AnOpenThatHangsPastItsDeadlineFailsAndCountsInTheSeries)
{
    QTcpServer silent;  // accepts and never answers the upgrade
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    int accepted = 0;
    // Takes each connection off the queue and counts it. Nothing is written back, so the secure
    // open stalls before any upgrade.
    QObject::connect(&silent, &QTcpServer::newConnection, [&] {
        while (silent.hasPendingConnections()) {
            silent.nextPendingConnection();
            ++accepted;
        }
    });
    configuration.url = QUrl(QStringLiteral("wss://localhost:%1/ws").arg(silent.serverPort()));
    make();
    ASSERT_TRUE(awaitOutcome(service->connect()).ok());
    for (int attempt = 1; attempt <= 3; ++attempt) {
        ASSERT_TRUE(waitUntil([&] { return accepted == attempt; }));
        // Passing the open deadline fails the attempt, which logs "Open timed out" and asks for
        // the next reconnection.
        clock.advance(configuration.openDeadline);
        passRequest(attempt);
    }
    EXPECT_TRUE(gaveUp());
    EXPECT_EQ(count(QStringLiteral("Open timed out")), 3);
    // The first open plus requests 1 and 2 make 3 connections, all of which time out.
    EXPECT_EQ(accepted, 3);
    EXPECT_FALSE(service->isConnected());
}

TEST_F(WebSocketServiceTest, AMissingPongRunsTheFailureRoutine)
{
    MuteSocketServer mute;
    ASSERT_TRUE(mute.listen(QHostAddress::LocalHost));
    // Plain ws, because the mute server speaks no TLS. Its handshake completes, so the service
    // connects, but no pong will ever come.
    configuration.url = QUrl(QStringLiteral("ws://127.0.0.1:%1/ws").arg(mute.serverPort()));
    make();
    ASSERT_TRUE(awaitOutcome(service->connect()).ok());
    ASSERT_TRUE(waitUntil([&] { return service->isConnected(); }));
    clock.advance(configuration.pingInterval);
    // The ping goes out at the interval, and the pong deadline then passes without an answer.
    clock.advance(configuration.pongDeadline);
    EXPECT_TRUE(log.contains(QStringLiteral("no pong within the deadline")));
    passRequest(1);
    // A second handshake at the mute server shows that the failure routine reopened after request
    // 1.
    ASSERT_TRUE(waitUntil([&] { return mute.handshakes == 2; }));  // failed and reopened
}

namespace {

struct HandshakeCase
{
    const char *name;
    // May change the sim or the configuration before the service is made.
    void (*arrange)(ServiceSim &sim, WebSocketConfiguration &configuration);
};

class FailedHandshakes : public WebSocketServiceTest, public testing::WithParamInterface<HandshakeCase> {};

} // namespace

// A socket that never opened has no close code: the line says why it failed, not "Code: 1000".
TEST_P(FailedHandshakes, AreLoggedAsAFailureWithTheReasonNotAsAClose)
{
    GetParam().arrange(*sim, configuration);
    make();
    ASSERT_TRUE(awaitOutcome(service->connect()).ok());
    ASSERT_TRUE(waitUntil([&] { return count(QStringLiteral("[WebSocket] Connection failed: ")) == 1; }));
    const auto failure = std::find_if(log.lines().begin(), log.lines().end(), [](const QString &line) {
        return line.contains(QStringLiteral("Connection failed: "));
    });
    // section(..., 1) takes the text after the marker, which must hold a non-blank reason.
    EXPECT_GT(failure->section(QStringLiteral("Connection failed: "), 1).trimmed().size(), 0) << "no reason given";
    EXPECT_EQ(count(QStringLiteral("Connection closed")), 0);
}

// upgradeRefused has the service refuse the one upgrade. certificateNotTrusted drops the sim's CA
// certificate that SetUp added, so TLS verification fails.
INSTANTIATE_TEST_SUITE_P(Socket, FailedHandshakes, testing::Values(
    HandshakeCase{"upgradeRefused", [](ServiceSim &sim, WebSocketConfiguration &) { SimSocket::of(sim).refuseOpens(1); }},
    HandshakeCase{"certificateNotTrusted",
                  [](ServiceSim &, WebSocketConfiguration &configuration) { configuration.extraCaCertificates.clear(); }}),
    [](const auto &info) { return std::string(info.param.name); });
