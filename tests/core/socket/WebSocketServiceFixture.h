#pragma once

#include <QCryptographicHash>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSslCertificate>
#include <QTcpServer>
#include <QTcpSocket>
#include <QWebSocket>
#include <gtest/gtest.h>
#include <optional>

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

// The user socket's tests: a mute server, the messages the local service sends, and the fixture.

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

inline QJsonObject message(const char *type, std::optional<QString> payload = {})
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
