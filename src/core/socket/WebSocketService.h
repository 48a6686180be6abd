#pragma once

#include <QList>
#include <QPointer>
#include <QSslCertificate>
#include <QTimer>
#include <QUrl>
#include <chrono>
#include <optional>

#include "core/socket/WebSocketServiceProtocol.h"

class GatewayServiceProtocol;
class KeyChainStorageProtocol;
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
    // A larger message makes QWebSocket close with 1009.
    qint64 maxIncomingMessageSize = 1024 * 1024;
};

class WebSocketService final : public WebSocketServiceProtocol
{
    Q_OBJECT
public:
    WebSocketService(WebSocketConfiguration configuration, KeyChainStorageProtocol &keyChainStorage,
                     GatewayServiceProtocol &gatewayService, VPNConnectionServiceProtocol &vpnConnectionService,
                     QObject *parent = nullptr);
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
    // The socket answered with more than a refusal of its token: the next failure starts a new
    // series. Not at the open: a server that drops or refuses every socket would be hit for ever.
    void markHealthy();
    void handleConnectionFailure();
    void reconnect();
    QCoro::Task<> runReconnection();
    void setConnected(bool connected);

    WebSocketConfiguration m_configuration;
    KeyChainStorageProtocol &m_keyChainStorage;
    GatewayServiceProtocol &m_gatewayService;
    VPNConnectionServiceProtocol &m_vpnConnectionService;
    TokenRefresherProtocol *m_authService = nullptr;

    QPointer<QWebSocket> m_socket;
    bool m_socketOpened = false;
    std::optional<QString> m_currentAccessToken;
    bool m_isConnected = false;
    bool m_isConnecting = false;
    bool m_isReconnecting = false;
    bool m_isRefreshingToken = false;
    int m_reconnectionAttempts = 0;
    // Bumped by disconnect(): work started before it must not act after it.
    quint64 m_generation = 0;
    QTimer m_pingTimer;
    QTimer m_pongDeadline;
    QTimer m_openDeadline;
};
