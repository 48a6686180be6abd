#pragma once

#include <QList>
#include <QPointer>
#include <QSslCertificate>
#include <QUrl>
#include <chrono>
#include <memory>
#include <optional>

#include "core/socket/WebSocketServiceProtocol.h"

class Clock;
class ClockTimer;
class GatewayServiceProtocol;
class KeyChainStorageProtocol;
class NetworkReachabilityServiceProtocol;
class QWebSocket;
class VPNConnectionServiceProtocol;
class TokenRefresherProtocol;

struct WebSocketConfiguration
{
    QUrl url;
    // Trusted besides the system's authorities (the run configuration's test CA).
    QList<QSslCertificate> extraCaCertificates;
    std::chrono::milliseconds reconnectionDelay{300};
    // The request with this number gives up instead of connecting.
    int maxReconnectionAttempts = 3;
    std::chrono::milliseconds pingInterval = std::chrono::seconds(30);
    // QWebSocket reports no failed ping: a pong missing this long counts as a failure.
    std::chrono::milliseconds pongDeadline = std::chrono::seconds(10);
    // QWebSocket has no open time-out of its own.
    std::chrono::milliseconds openDeadline = std::chrono::seconds(60);
    // A socket open and authenticated this long has answered, though it said nothing: a server
    // that closes it later starts a new series instead of ending this one.
    std::chrono::milliseconds answeredAfter = std::chrono::seconds(10);
    // A larger message makes QWebSocket close with 1009.
    qint64 maxIncomingMessageSize = 1024 * 1024;
};

class WebSocketService final : public WebSocketServiceProtocol
{
    Q_OBJECT
public:
    // A series that gave up starts again when the network comes back.
    WebSocketService(WebSocketConfiguration configuration, KeyChainStorageProtocol &keyChainStorage,
                     GatewayServiceProtocol &gatewayService, VPNConnectionServiceProtocol &vpnConnectionService,
                     NetworkReachabilityServiceProtocol &networkReachability, Clock &clock, QObject *parent = nullptr);
    ~WebSocketService() override;

    // Injected after construction: the auth service depends on this service too.
    void setAuthService(TokenRefresherProtocol *authService);

    bool isConnected() const override { return m_isConnected; }
    QCoro::Task<> connect() override;
    void disconnect() override;

private:
    void openSocket();
    // Forgets the current socket without hearing from it again, and closes it with 1001.
    void dropSocket();
    void handleOpen();
    void handleClose(QWebSocket *socket);
    void handleFrame(const QByteArray &frame);
    void authenticateConnection(const QString &accessToken);
    void handleTokenError();
    QCoro::Task<> runTokenRefresh();
    QCoro::Task<> refreshTokenAndReauthenticate();
    QCoro::Task<> handleMaintenance();
    void startConnectionMonitoring();
    void sendPing();
    // The socket answered with more than a refusal of its token, or stayed open long enough: the
    // next failure starts a new series. Not at the open: a server that drops or refuses every
    // socket would be hit for ever.
    void markHealthy();
    void handleNetworkChange(bool connected);
    void handleConnectionFailure();
    void reconnect();
    QCoro::Task<> runReconnection();
    void setConnected(bool connected);

    WebSocketConfiguration m_configuration;
    KeyChainStorageProtocol &m_keyChainStorage;
    GatewayServiceProtocol &m_gatewayService;
    VPNConnectionServiceProtocol &m_vpnConnectionService;
    Clock &m_clock;
    TokenRefresherProtocol *m_authService = nullptr;

    QPointer<QWebSocket> m_socket;
    bool m_socketOpened = false;
    std::optional<QString> m_currentAccessToken;
    bool m_isConnected = false;
    bool m_isConnecting = false;
    bool m_isReconnecting = false;
    bool m_isRefreshingToken = false;
    int m_reconnectionAttempts = 0;
    // The last series gave up, and neither connect() nor disconnect() came since.
    bool m_gaveUp = false;
    // Bumped by disconnect(): work started before it must not act after it.
    quint64 m_generation = 0;
    std::unique_ptr<ClockTimer> m_pingTimer;
    std::unique_ptr<ClockTimer> m_pongDeadline;
    std::unique_ptr<ClockTimer> m_openDeadline;
    std::unique_ptr<ClockTimer> m_answered;
};
