#include <QCryptographicHash>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSslCertificate>
#include <QTcpServer>
#include <QTcpSocket>
#include <QWebSocket>
#include <gtest/gtest.h>

#include "core/diagnostics/VPNDebugLogger.h"
#include "core/model/KeychainError.h"
#include "core/socket/WebSocketService.h"
#include "FakeAuthService.h"
#include "tests/core/api/clients/FakeGatewayService.h"
#include "tests/core/api/clients/FakeKeyChainStorage.h"
#include "tests/support/doubles/FakeNetworkReachability.h"
#include "tests/support/doubles/RecordingVPNConnectionService.h"
#include "tests/support/Harness.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ManualClock.h"
#include "tests/support/SimFixture.h"
#include "tools/servicesim/modules/SimSocket.h"

namespace {

// Completes WebSocket handshakes over plain TCP and then stays silent: no pong ever comes.
class MuteSocketServer : public QTcpServer
{
public:
    MuteSocketServer()
    {
        QObject::connect(this, &QTcpServer::newConnection, [this] {
            while (QTcpSocket *socket = nextPendingConnection()) {
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    const QByteArray request = socket->readAll();
                    const auto key = QRegularExpression(QStringLiteral("Sec-WebSocket-Key: *(\\S+)"))
                                         .match(QString::fromLatin1(request));
                    if (!key.hasMatch())
                        return;  // frames after the handshake are ignored
                    const QByteArray accept = QCryptographicHash::hash(
                        key.captured(1).toLatin1() + "258EAFA5-E914-47DA-95CA-C5AB0DC85B11", QCryptographicHash::Sha1)
                                                  .toBase64();
                    socket->write("HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\n"
                                  "Connection: Upgrade\r\nSec-WebSocket-Accept: " + accept + "\r\n\r\n");
                    ++handshakes;
                });
            }
        });
    }
    int handshakes = 0;
};

QJsonObject message(const char *type, std::optional<QString> payload = {})
{
    QJsonObject object{{QStringLiteral("type"), QString::fromLatin1(type)}};
    if (payload)
        object.insert(QStringLiteral("payload"), *payload);
    return object;
}

// The user socket against the local service's "/ws", on a manual clock: the sockets are real,
// every delay and deadline passes only when the test advances the clock.
class WebSocketServiceTest : public SimFixture
{
protected:
    void SetUp() override
    {
        SimFixture::SetUp();
        SimTokens &issuer = SimTokens::of(*sim);
        const auto issued = *issuer.exchange(issuer.issueSignInCode(QStringLiteral("user@example.com")), {});
        keychain.tokens = TokenDataModel{issued.accessToken, issued.refreshToken, {}, {}};
        gateway.base = sim->gatewayUrl(0).toString();
        configuration.url = QUrl(QStringLiteral("wss://localhost:%1/ws").arg(sim->gatewayUrl(0).port()));
        configuration.extraCaCertificates = QSslCertificate::fromPath(sim->caCertificatePath());
        auth = std::make_unique<FakeAuthService>(*sim, keychain, clock);
    }

    void make()
    {
        service = std::make_unique<WebSocketService>(configuration, keychain, gateway, vpn, network, clock);
        service->setAuthService(auth.get());
        QObject::connect(service.get(), &WebSocketServiceProtocol::logoutReceived, [this] { ++logouts; });
    }
    SimSocket &socket() { return SimSocket::of(*sim); }
    // Upgrades the local service accepted on "/ws".
    int opens() const { return int(sim->requests(QStringLiteral("/ws")).size()); }
    // Sockets the service started to open.
    int attempts() const { return count(QStringLiteral("Starting connection attempt")); }
    // Reconnection requests, of every series.
    int requests() const { return count(QStringLiteral("Reconnection attempt #")); }
    bool gaveUp() const { return log.contains(QStringLiteral("Reconnection failed permanently")); }
    int count(const QString &part) const
    {
        return int(std::count_if(log.lines().begin(), log.lines().end(),
                                 [&](const QString &line) { return line.contains(part); }));
    }
    bool isAuthenticated() { return service->isConnected() && socket().authenticatedCount() == 1; }
    // Opens and waits until the service has authenticated the connection.
    void open()
    {
        make();
        ASSERT_TRUE(awaitOutcome(service->connect()).ok());
        ASSERT_TRUE(waitUntil([&] { return isAuthenticated(); }));
    }
    // Waits for reconnection request `n` of the test and lets its delay pass.
    void passRequest(int n)
    {
        ASSERT_TRUE(waitUntil([&] { return requests() == n; })) << "no reconnection request " << n;
        clock.advance(configuration.reconnectionDelay);
    }
    // The server closes the open socket; the service requests reconnection `n` and opens again.
    void dropAndReopen(int n)
    {
        const int before = opens();
        socket().drop(QWebSocketProtocol::CloseCodeNormal);
        passRequest(n);
        ASSERT_TRUE(waitUntil([&] { return opens() == before + 1 && isAuthenticated(); }));
    }
    // Waits for one more diagnostic event: the socket has read the message.
    void sendAndWaitHandled(const QJsonObject &object)
    {
        const auto before = VPNDebugLogger::shared().events().size();
        socket().send(object);
        ASSERT_TRUE(waitUntil([&] { return VPNDebugLogger::shared().events().size() > before; }));
    }

    LogCapture log{"varnhold.socket"};
    ManualClock clock;
    FakeKeyChainStorage keychain;
    FakeGatewayService gateway;
    RecordingVPNConnectionService vpn;
    FakeNetworkReachability network;
    std::unique_ptr<FakeAuthService> auth;
    WebSocketConfiguration configuration;
    std::unique_ptr<WebSocketService> service;
    int logouts = 0;  // published for the auth service
};

} // namespace

TEST_F(WebSocketServiceTest, OpensAndAuthenticatesWithTheStoredAccessTokenAsACompactFrame)
{
    open();
    ASSERT_EQ(socket().authenticationFrames().size(), 1);
    EXPECT_EQ(socket().authenticationFrames()[0],
              QStringLiteral(R"({"access_token":"%1"})").arg(keychain.tokens->accessToken));
    EXPECT_EQ(sim->requests(QStringLiteral("/ws"))[0].gateway, 0);
}

TEST_F(WebSocketServiceTest, ConnectingAgainReplacesTheSocketAndTheStaleCloseLeavesTheNewOneReceiving)
{
    open();
    ASSERT_TRUE(awaitOutcome(service->connect()).ok());
    ASSERT_TRUE(waitUntil([&] { return socket().acceptedCount() == 2 && socket().authenticatedCount() == 1
                                       && socket().openCount() == 1; }));
    // the old socket has heard its close and is gone
    ASSERT_TRUE(waitUntil([&] { return service->findChildren<QWebSocket *>().size() == 1; }));
    EXPECT_TRUE(service->isConnected());
    sendAndWaitHandled(message("logout"));
    EXPECT_EQ(logouts, 1);
}

TEST_F(WebSocketServiceTest, AReplacedSocketIsNotConnectedUntilItsSuccessorOpens)
{
    open();
    QSignalSpy published(service.get(), &WebSocketServiceProtocol::isConnectedChanged);
    ASSERT_TRUE(awaitOutcome(service->connect()).ok());
    EXPECT_FALSE(service->isConnected()) << "a re-authentication now would send on a socket that is not open";
    ASSERT_TRUE(waitUntil([&] { return service->isConnected(); }));
    ASSERT_EQ(published.size(), 2);
    EXPECT_FALSE(published[0][0].toBool());
    EXPECT_TRUE(published[1][0].toBool());
}

TEST_F(WebSocketServiceTest, WithoutTokensConnectClosesTheOpenSocketAndOpensNone)
{
    open();
    keychain.tokens.reset();
    ASSERT_TRUE(awaitOutcome(service->connect()).ok());
    EXPECT_TRUE(log.contains(QStringLiteral("Connect skipped")));
    EXPECT_EQ(attempts(), 1);
    ASSERT_TRUE(waitUntil([&] { return socket().openCount() == 0; }));
    clock.advance(1min);
    EXPECT_EQ(attempts(), 1);
}

TEST_F(WebSocketServiceTest, AKeychainFailureIsThrownAndOpensNothing)
{
    make();
    keychain.failReads = true;
    EXPECT_TRUE(awaitOutcome(service->connect()).errorAs<KeychainError>());
    EXPECT_EQ(attempts(), 0);
    keychain.failReads = false;
    ASSERT_TRUE(awaitOutcome(service->connect()).ok());  // the connecting flag was cleared
    EXPECT_TRUE(waitUntil([&] { return service->isConnected(); }));
}

struct ExpiryCase
{
    const char *name;
    const char *type;
    std::optional<QString> payload;
};

class ExpiryMessages : public WebSocketServiceTest, public testing::WithParamInterface<ExpiryCase> {};

TEST_P(ExpiryMessages, SeveralRefreshTheTokenOnceAndReauthenticateWithTheNewOne)
{
    auth->refreshTime = 50ms;
    open();
    SimTokens::of(*sim).expireAccessTokens();
    for (int i = 0; i < 3; ++i)
        socket().send(message(GetParam().type, GetParam().payload));
    // all three arrive while the one refresh is under way
    ASSERT_TRUE(waitUntil([&] { return count(QStringLiteral("Token refresh already in progress")) == 2; }));
    EXPECT_EQ(auth->refreshes, 1);
    clock.advance(auth->refreshTime);
    ASSERT_TRUE(waitUntil([&] { return socket().authenticationFrames().size() == 2; }));
    EXPECT_TRUE(log.contains(QStringLiteral("Token refresh completed")));
    EXPECT_EQ(auth->refreshes, 1);
    EXPECT_EQ(socket().authenticatedCount(), 1);
    EXPECT_TRUE(socket().authenticationFrames()[1].contains(keychain.tokens->accessToken));
    EXPECT_EQ(opens(), 1);  // re-sent on the open socket
}

INSTANTIATE_TEST_SUITE_P(Socket, ExpiryMessages, testing::Values(
    ExpiryCase{"accessTokenExpired", "access_token_expired", std::nullopt},
    ExpiryCase{"tokenNotice", "token", QStringLiteral("jwt: token is expired by 5s")}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(WebSocketServiceTest, AFailedTokenRefreshRunsTheFailureRoutine)
{
    open();
    SimTokens::of(*sim).revokeRefreshTokens();
    socket().send(message("access_token_expired"));
    passRequest(1);
    ASSERT_TRUE(waitUntil([&] { return opens() == 2; }));
    EXPECT_EQ(auth->refreshes, 1);
    EXPECT_TRUE(log.contains(QStringLiteral("Token refresh failed")));
}

TEST_F(WebSocketServiceTest, SignedOutExpiryIsIgnored)
{
    open();
    auth->authorized = false;
    sendAndWaitHandled(message("access_token_expired"));
    EXPECT_TRUE(log.contains(QStringLiteral("Auth service not available or not authorized")));
    EXPECT_EQ(auth->refreshes, 0);
    EXPECT_EQ(socket().authenticationFrames().size(), 1);
    sendAndWaitHandled(message("access_token_expired"));  // the refreshing flag was cleared
    EXPECT_EQ(count(QStringLiteral("Starting token refresh")), 2);
}

TEST_F(WebSocketServiceTest, LogoutFiresOnceAndClosesWithoutReconnecting)
{
    open();
    socket().send(message("logout"));
    ASSERT_TRUE(waitUntil([&] { return socket().openCount() == 0; }));
    clock.advance(1min);
    EXPECT_EQ(logouts, 1);
    EXPECT_TRUE(waitUntil([&] {
        const auto &events = VPNDebugLogger::shared().events();
        return !events.isEmpty() && events.last().message == QStringLiteral("WebSocket: logout");
    }));
    EXPECT_FALSE(service->isConnected());
    EXPECT_EQ(requests(), 0);
    EXPECT_EQ(attempts(), 1);
}

struct MaintenanceCase
{
    const char *name;
    std::optional<QString> payload;
    bool acts;
};

class MaintenanceMessages : public WebSocketServiceTest, public testing::WithParamInterface<MaintenanceCase> {};

TEST_P(MaintenanceMessages, OnlyTheCurrentGatewaysDomainRefreshesGatewaysAndReconnects)
{
    open();
    sendAndWaitHandled(message("maintenance_activated", GetParam().payload));
    if (GetParam().acts)
        ASSERT_TRUE(waitUntil([&] { return vpn.calls.count(QStringLiteral("reconnect")) == 1; }));
    else
        EXPECT_TRUE(log.contains(QStringLiteral("Maintenance: domain mismatch")));
    EXPECT_EQ(gateway.fetches, GetParam().acts ? 1 : 0);
    EXPECT_EQ(vpn.calls.count(QStringLiteral("reconnect")), GetParam().acts ? 1 : 0);
    sendAndWaitHandled(message("logout"));  // still receiving
    EXPECT_EQ(logouts, 1);
}

INSTANTIATE_TEST_SUITE_P(Socket, MaintenanceMessages, testing::Values(
    MaintenanceCase{"currentDomain", QStringLiteral(R"({"domain":"localhost"})"), true},
    MaintenanceCase{"otherDomain", QStringLiteral(R"({"domain":"gw2.varnhold.test"})"), false},
    MaintenanceCase{"emptyDomain", QStringLiteral(R"({"domain":""})"), false},
    MaintenanceCase{"notJson", QStringLiteral("localhost"), false},
    MaintenanceCase{"noPayload", std::nullopt, false}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(WebSocketServiceTest, UnreadableFramesAreDroppedQuietlyAndABinaryFrameIsRead)
{
    open();
    const auto before = VPNDebugLogger::shared().events().size();
    const auto linesBefore = log.lines().size();
    socket().sendText("not json");
    socket().sendText(R"({"type":"server_news"})");
    socket().sendText(R"({"type":"logout","payload":{"x":1}})");
    socket().sendText(R"(["logout"])");
    socket().sendBinary(R"({"type":"logout"})");  // read after the four above
    ASSERT_TRUE(waitUntil([&] { return logouts == 1; }));
    // the debug log is written after the handler: wait for its line, then check it is the only one
    ASSERT_TRUE(waitUntil([&] { return VPNDebugLogger::shared().events().size() > before; }));
    ASSERT_EQ(VPNDebugLogger::shared().events().size(), before + 1);
    EXPECT_EQ(VPNDebugLogger::shared().events().last().message, QStringLiteral("WebSocket: logout"));
    EXPECT_TRUE(log.lines()[linesBefore].contains(QStringLiteral("Logout message received")));
}

TEST_F(WebSocketServiceTest, AnOversizedMessageClosesWith1009AndTheSocketReopens)
{
    configuration.maxIncomingMessageSize = 1024;
    open();
    socket().sendText(QByteArray(4096, 'x'));
    passRequest(1);
    ASSERT_TRUE(waitUntil([&] { return socket().acceptedCount() == 2 && isAuthenticated(); }));
    EXPECT_TRUE(log.contains(QStringLiteral("Code: 1009")));
    EXPECT_EQ(opens(), 2);
}

TEST_F(WebSocketServiceTest, AServerCloseReconnectsUnlessItIsGoingAway)
{
    open();
    dropAndReopen(1);
    socket().drop(QWebSocketProtocol::CloseCodeGoingAway);
    ASSERT_TRUE(waitUntil([&] { return !service->isConnected(); }));
    clock.advance(1min);
    EXPECT_EQ(requests(), 1);
    EXPECT_EQ(attempts(), 2);
}

TEST_F(WebSocketServiceTest, FailedOpensCountInTheSeriesWhichGivesUpAtItsLimit)
{
    open();
    socket().refuseOpens(10);
    socket().drop(QWebSocketProtocol::CloseCodeNormal);
    // Requests 1 and 2 connect and are refused; request 3 gives up without connecting.
    passRequest(1);
    passRequest(2);
    passRequest(3);
    EXPECT_TRUE(gaveUp());
    EXPECT_EQ(attempts(), 3);
    EXPECT_EQ(opens(), 3);
    EXPECT_FALSE(service->isConnected());
    clock.advance(1min);
    EXPECT_EQ(attempts(), 3);

    // The next failure starts a new series.
    sim->clearFaults();
    ASSERT_TRUE(awaitOutcome(service->connect()).ok());
    ASSERT_TRUE(waitUntil([&] { return isAuthenticated(); }));
    socket().refuseOpens(1);
    socket().drop(QWebSocketProtocol::CloseCodeNormal);
    passRequest(4);
    passRequest(5);
    ASSERT_TRUE(waitUntil([&] { return isAuthenticated() && opens() == 6; }));
    EXPECT_EQ(count(QStringLiteral("Reconnection failed permanently")), 1);
}

namespace {

struct LifetimeCase
{
    const char *name;
    std::chrono::milliseconds lifetime;  // of each socket before the server closes it
    bool goesOn;
};

class ServerCloses : public WebSocketServiceTest, public testing::WithParamInterface<LifetimeCase> {};

} // namespace

TEST_P(ServerCloses, ThreeClosesOfSocketsOpenLongEnoughStartNewSeriesAndOthersEndTheSeries)
{
    open();
    for (int close = 1; close <= 3; ++close) {
        clock.advance(GetParam().lifetime);
        socket().drop(QWebSocketProtocol::CloseCodeNormal);
        passRequest(close);
        if (close < 3 || GetParam().goesOn) {
            ASSERT_TRUE(waitUntil([&] { return opens() == close + 1 && isAuthenticated(); })) << "close " << close;
        }
    }
    EXPECT_EQ(gaveUp(), !GetParam().goesOn);
    EXPECT_EQ(opens(), GetParam().goesOn ? 4 : 3);
    EXPECT_EQ(count(QStringLiteral("Reconnection attempt #1/3")), GetParam().goesOn ? 3 : 1);
}

INSTANTIATE_TEST_SUITE_P(Socket, ServerCloses, testing::Values(
    LifetimeCase{"openTenSeconds", 10s, true},
    LifetimeCase{"openOneAndAHalfSeconds", 1500ms, false},
    LifetimeCase{"droppedAtOnce", 0ms, false}),
    [](const auto &info) { return std::string(info.param.name); });

namespace {

struct UnprovenCase
{
    const char *name;
    void (*arrange)(ServiceSim &sim);
    int refreshes;
};

class UnprovenSockets : public WebSocketServiceTest, public testing::WithParamInterface<UnprovenCase> {};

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
        QObject::connect(&sim, &ServiceSim::webSocketConnected, &sim,
                         [](QWebSocket *socket, int) { socket->close(QWebSocketProtocol::CloseCodeNormal); });
    }, 0}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_P(ProvenSockets, ASocketThatAnsweredStartsANewSeries)
{
    if (GetParam().proof != Proof::stayedOpen)
        configuration.answeredAfter = 1h;  // only the proof under test counts
    open();
    dropAndReopen(1);
    switch (GetParam().proof) {
    case Proof::message:
        sendAndWaitHandled(message("token"));
        break;
    case Proof::pong:
        clock.advance(configuration.pingInterval);
        ASSERT_TRUE(waitUntil([&] { return log.contains(QStringLiteral("Ping successful")); }));
        break;
    case Proof::stayedOpen:
        clock.advance(configuration.answeredAfter);
        break;
    }
    // Requests 1 and 2 of a new series both connect: the refused one and the one that opens.
    socket().refuseOpens(1);
    socket().drop(QWebSocketProtocol::CloseCodeNormal);
    passRequest(2);
    passRequest(3);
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
    clock.advance(configuration.answeredAfter - 1ms);
    socket().drop(QWebSocketProtocol::CloseCodeNormal);
    passRequest(2);
    EXPECT_TRUE(log.contains(QStringLiteral("Reconnection attempt #2/3")));
}

TEST_F(WebSocketServiceTest, AfterAGiveUpTheNetworkComingBackStartsANewSeries)
{
    open();
    socket().refuseOpens(2);
    socket().drop(QWebSocketProtocol::CloseCodeNormal);
    passRequest(1);
    passRequest(2);
    passRequest(3);
    ASSERT_TRUE(gaveUp());

    network.setConnected(false);
    EXPECT_EQ(attempts(), 3);
    network.setConnected(true);
    ASSERT_TRUE(waitUntil([&] { return opens() == 4 && isAuthenticated(); }));
    EXPECT_EQ(attempts(), 4);
}

TEST_F(WebSocketServiceTest, TheNetworkComingBackStartsNothingWhileASeriesRunsOrAfterDisconnect)
{
    open();
    network.setConnected(false);
    network.setConnected(true);
    EXPECT_EQ(attempts(), 1);

    socket().drop(QWebSocketProtocol::CloseCodeNormal);
    ASSERT_TRUE(waitUntil([&] { return requests() == 1; }));
    network.setConnected(false);
    network.setConnected(true);
    EXPECT_EQ(attempts(), 1) << "the pending reconnection serves";

    service->disconnect();  // signed out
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
    clock.advance(1min);
    EXPECT_EQ(attempts(), 1);
    EXPECT_EQ(opens(), 1);
}

TEST_F(WebSocketServiceTest, PingsKeepAnAnsweredSocketOpen)
{
    open();
    for (int ping = 1; ping <= 3; ++ping) {
        clock.advance(configuration.pingInterval);
        ASSERT_TRUE(waitUntil([&] { return count(QStringLiteral("Ping successful")) == ping; }));
    }
    clock.advance(configuration.pongDeadline);
    EXPECT_TRUE(service->isConnected());
    EXPECT_EQ(attempts(), 1);
}

TEST_F(WebSocketServiceTest, AnOpenThatHangsPastItsDeadlineFailsAndCountsInTheSeries)
{
    QTcpServer silent;  // accepts and never answers the upgrade
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    int accepted = 0;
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
        clock.advance(configuration.openDeadline);
        passRequest(attempt);
    }
    EXPECT_TRUE(gaveUp());
    EXPECT_EQ(count(QStringLiteral("Open timed out")), 3);
    EXPECT_EQ(accepted, 3);
    EXPECT_FALSE(service->isConnected());
}

TEST_F(WebSocketServiceTest, AMissingPongRunsTheFailureRoutine)
{
    MuteSocketServer mute;
    ASSERT_TRUE(mute.listen(QHostAddress::LocalHost));
    configuration.url = QUrl(QStringLiteral("ws://127.0.0.1:%1/ws").arg(mute.serverPort()));
    make();
    ASSERT_TRUE(awaitOutcome(service->connect()).ok());
    ASSERT_TRUE(waitUntil([&] { return service->isConnected(); }));
    clock.advance(configuration.pingInterval);
    clock.advance(configuration.pongDeadline);
    EXPECT_TRUE(log.contains(QStringLiteral("no pong within the deadline")));
    passRequest(1);
    ASSERT_TRUE(waitUntil([&] { return mute.handshakes == 2; }));  // failed and reopened
}

namespace {

struct HandshakeCase
{
    const char *name;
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
    EXPECT_GT(failure->section(QStringLiteral("Connection failed: "), 1).trimmed().size(), 0) << "no reason given";
    EXPECT_EQ(count(QStringLiteral("Connection closed")), 0);
}

INSTANTIATE_TEST_SUITE_P(Socket, FailedHandshakes, testing::Values(
    HandshakeCase{"upgradeRefused", [](ServiceSim &sim, WebSocketConfiguration &) { SimSocket::of(sim).refuseOpens(1); }},
    HandshakeCase{"certificateNotTrusted",
                  [](ServiceSim &, WebSocketConfiguration &configuration) { configuration.extraCaCertificates.clear(); }}),
    [](const auto &info) { return std::string(info.param.name); });
