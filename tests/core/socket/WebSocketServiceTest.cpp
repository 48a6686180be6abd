#include <QCryptographicHash>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QSslCertificate>
#include <QTcpServer>
#include <QWebSocket>
#include <gtest/gtest.h>

#include "core/diagnostics/VPNDebugLogger.h"
#include "core/model/KeychainError.h"
#include "core/socket/WebSocketService.h"
#include "FakeAuthService.h"
#include "tests/core/api/clients/FakeGatewayService.h"
#include "tests/core/api/clients/FakeKeyChainStorage.h"
#include "tests/support/doubles/RecordingVPNConnectionService.h"
#include "tests/support/Harness.h"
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

// The user socket against the local service's "/ws", with short intervals.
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
        configuration.reconnectionDelay = 30ms;
        auth = std::make_unique<FakeAuthService>(*sim, keychain);
    }

    void make()
    {
        service = std::make_unique<WebSocketService>(configuration, keychain, gateway, vpn);
        service->setAuthService(auth.get());
        QObject::connect(service.get(), &WebSocketServiceProtocol::logoutReceived, [this] { ++logouts; });
    }
    SimSocket &socket() { return SimSocket::of(*sim); }
    int opens() const { return int(sim->requests(QStringLiteral("/ws")).size()); }
    // Opens and waits until the service has authenticated the connection.
    void open()
    {
        make();
        ASSERT_TRUE(awaitOutcome(service->connect()).ok());
        ASSERT_TRUE(waitUntil([&] { return service->isConnected() && socket().authenticatedCount() == 1; }));
    }
    // Waits for one more diagnostic event: the socket has read the message.
    void sendAndWaitHandled(const QJsonObject &object)
    {
        const auto before = VPNDebugLogger::shared().events().size();
        socket().send(object);
        ASSERT_TRUE(waitUntil([&] { return VPNDebugLogger::shared().events().size() > before; }));
        pumpEvents(20ms);
    }

    FakeKeyChainStorage keychain;
    FakeGatewayService gateway;
    RecordingVPNConnectionService vpn;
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
    pumpEvents(100ms);  // the old socket's close has arrived by now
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
    ASSERT_TRUE(waitUntil([&] { return socket().openCount() == 0; }));
    pumpEvents(100ms);
    EXPECT_EQ(opens(), 1);
}

TEST_F(WebSocketServiceTest, AKeychainFailureIsThrownAndOpensNothing)
{
    make();
    keychain.failReads = true;
    EXPECT_TRUE(awaitOutcome(service->connect()).errorAs<KeychainError>());
    pumpEvents(50ms);
    EXPECT_EQ(opens(), 0);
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
    open();
    SimTokens::of(*sim).expireAccessTokens();
    for (int i = 0; i < 3; ++i)
        socket().send(message(GetParam().type, GetParam().payload));
    ASSERT_TRUE(waitUntil([&] { return socket().authenticationFrames().size() == 2; }));
    pumpEvents(100ms);
    EXPECT_EQ(auth->refreshes, 1);
    EXPECT_EQ(socket().authenticationFrames().size(), 2);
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
    ASSERT_TRUE(waitUntil([&] { return opens() == 2; }));
    EXPECT_EQ(auth->refreshes, 1);
}

TEST_F(WebSocketServiceTest, SignedOutExpiryIsIgnored)
{
    open();
    auth->authorized = false;
    sendAndWaitHandled(message("access_token_expired"));
    pumpEvents(50ms);
    EXPECT_EQ(auth->refreshes, 0);
    EXPECT_EQ(socket().authenticationFrames().size(), 1);
}

TEST_F(WebSocketServiceTest, LogoutFiresOnceAndClosesWithoutReconnecting)
{
    open();
    socket().send(message("logout"));
    ASSERT_TRUE(waitUntil([&] { return socket().openCount() == 0; }));
    pumpEvents(150ms);
    EXPECT_EQ(logouts, 1);
    EXPECT_EQ(VPNDebugLogger::shared().events().last().message, QStringLiteral("WebSocket: logout"));
    EXPECT_FALSE(service->isConnected());
    EXPECT_EQ(opens(), 1);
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
        pumpEvents(50ms);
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
    socket().sendText("not json");
    socket().sendText(R"({"type":"server_news"})");
    socket().sendText(R"({"type":"logout","payload":{"x":1}})");
    socket().sendText(R"(["logout"])");
    pumpEvents(100ms);
    EXPECT_EQ(VPNDebugLogger::shared().events().size(), before);
    EXPECT_TRUE(service->isConnected());
    socket().sendBinary(R"({"type":"logout"})");
    ASSERT_TRUE(waitUntil([&] { return logouts == 1; }));
}

TEST_F(WebSocketServiceTest, AnOversizedMessageClosesWith1009AndTheSocketReopens)
{
    configuration.maxIncomingMessageSize = 1024;
    open();
    socket().sendText(QByteArray(4096, 'x'));
    ASSERT_TRUE(waitUntil([&] { return socket().acceptedCount() == 2 && socket().authenticatedCount() == 1; }));
    EXPECT_EQ(opens(), 2);
}

TEST_F(WebSocketServiceTest, AServerCloseReconnectsUnlessItIsGoingAway)
{
    open();
    socket().drop(QWebSocketProtocol::CloseCodeNormal);
    ASSERT_TRUE(waitUntil([&] { return socket().acceptedCount() == 2 && socket().authenticatedCount() == 1; }));
    socket().drop(QWebSocketProtocol::CloseCodeGoingAway);
    ASSERT_TRUE(waitUntil([&] { return !service->isConnected(); }));
    pumpEvents(200ms);
    EXPECT_EQ(opens(), 2);
}

TEST_F(WebSocketServiceTest, FailedOpensCountInTheSeriesWhichGivesUpAtItsLimit)
{
    open();
    socket().refuseOpens(10);
    socket().drop(QWebSocketProtocol::CloseCodeNormal);
    // Requests 1 and 2 connect and are refused; request 3 gives up without connecting.
    ASSERT_TRUE(waitUntil([&] { return opens() == 3; }));
    pumpEvents(300ms);
    EXPECT_EQ(opens(), 3);
    EXPECT_FALSE(service->isConnected());

    // The next failure starts a new series.
    sim->clearFaults();
    ASSERT_TRUE(awaitOutcome(service->connect()).ok());
    ASSERT_TRUE(waitUntil([&] { return service->isConnected(); }));
    socket().refuseOpens(1);
    socket().drop(QWebSocketProtocol::CloseCodeNormal);
    ASSERT_TRUE(waitUntil([&] { return socket().authenticatedCount() == 1 && opens() == 6; }));
}

namespace {

struct UnprovenCase
{
    const char *name;
    void (*arrange)(ServiceSim &sim);
    int refreshes;
};

class UnprovenSockets : public WebSocketServiceTest, public testing::WithParamInterface<UnprovenCase> {};

struct ProofCase
{
    const char *name;
    bool byPong;  // else by a message
};

class ProvenSockets : public WebSocketServiceTest, public testing::WithParamInterface<ProofCase> {};

} // namespace

TEST_P(UnprovenSockets, SocketsThatOpenAndFailAtOnceStillEndTheSeriesAtItsLimit)
{
    GetParam().arrange(*sim);
    make();
    ASSERT_TRUE(awaitOutcome(service->connect()).ok());
    // the first open, then requests 1 and 2 connect; request 3 gives up
    ASSERT_TRUE(waitUntil([&] { return opens() == 3; }));
    pumpEvents(300ms);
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
    // a socket not open by the first tick gets no pings: leave room for a slow open
    if (GetParam().byPong)
        configuration.pingInterval = 250ms;
    open();
    socket().drop(QWebSocketProtocol::CloseCodeNormal);  // request 1 reopens
    ASSERT_TRUE(waitUntil([&] { return socket().acceptedCount() == 2 && socket().authenticatedCount() == 1; }));
    if (GetParam().byPong)
        pumpEvents(600ms);
    else
        sendAndWaitHandled(message("token"));
    // Requests 1 and 2 of a new series both connect: the refused one and the one that opens.
    socket().refuseOpens(1);
    socket().drop(QWebSocketProtocol::CloseCodeNormal);
    ASSERT_TRUE(waitUntil([&] { return opens() == 4 && socket().authenticatedCount() == 1; }));
}

INSTANTIATE_TEST_SUITE_P(Socket, ProvenSockets, testing::Values(
    ProofCase{"message", false},
    ProofCase{"pong", true}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(WebSocketServiceTest, DisconnectEndsAPendingReconnection)
{
    configuration.reconnectionDelay = 200ms;
    open();
    socket().drop(QWebSocketProtocol::CloseCodeNormal);
    ASSERT_TRUE(waitUntil([&] { return !service->isConnected(); }));
    service->disconnect();
    pumpEvents(400ms);
    EXPECT_EQ(opens(), 1);
}

TEST_F(WebSocketServiceTest, PingsKeepAnAnsweredSocketOpen)
{
    configuration.pingInterval = 50ms;
    configuration.pongDeadline = 2s;
    open();
    pumpEvents(400ms);
    EXPECT_TRUE(service->isConnected());
    EXPECT_EQ(opens(), 1);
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
    configuration.openDeadline = 100ms;
    make();
    ASSERT_TRUE(awaitOutcome(service->connect()).ok());
    ASSERT_TRUE(waitUntil([&] { return accepted == 3; }));
    pumpEvents(400ms);
    EXPECT_EQ(accepted, 3);
    EXPECT_FALSE(service->isConnected());
}

TEST_F(WebSocketServiceTest, AMissingPongRunsTheFailureRoutine)
{
    MuteSocketServer mute;
    ASSERT_TRUE(mute.listen(QHostAddress::LocalHost));
    configuration.url = QUrl(QStringLiteral("ws://127.0.0.1:%1/ws").arg(mute.serverPort()));
    configuration.pingInterval = 50ms;
    configuration.pongDeadline = 100ms;
    make();
    bool wasConnected = false;
    QObject::connect(service.get(), &WebSocketServiceProtocol::isConnectedChanged, [&](bool connected) {
        wasConnected = wasConnected || connected;
    });
    ASSERT_TRUE(awaitOutcome(service->connect()).ok());
    ASSERT_TRUE(waitUntil([&] { return wasConnected; }));
    ASSERT_TRUE(waitUntil([&] { return mute.handshakes == 2; }));  // failed and reopened
}
