/*
 * Keeps one authenticated WebSocket to the backend. connect() reads the tokens, opens a QWebSocket
 * and starts pinging; once the socket opens, the access token is sent as a JSON frame. Incoming
 * frames then drive token refresh, logout and maintenance handling. Failures (no pong, an open
 * timeout, a failed send, a close other than going-away) funnel into reconnect(), which runs one
 * delayed retry at a time and gives up after the configured number of attempts until the network
 * returns. disconnect() bumps m_generation, and each coroutine checks that value and a QPointer
 * after every await.
 */
#include "core/socket/WebSocketService.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSslConfiguration>
#include <QWebSocket>
#include <stdexcept>

#include "foundation/async/StartDetached.h"
#include "foundation/clock/Clock.h"
#include "core/diagnostics/VPNDebugLogger.h"
#include "core/gateway/GatewayServiceProtocol.h"
#include "core/json/JsonReader.h"
#include "core/socket/SocketLog.h"
#include "core/tokens/KeyChainStorageProtocol.h"
#include "core/tokens/TokenRefresherProtocol.h"
#include "core/vpn/NetworkReachabilityServiceProtocol.h"
#include "core/vpn/VPNConnectionServiceProtocol.h"

namespace {

constexpr auto goingAway = QWebSocketProtocol::CloseCodeGoingAway;

void say(const QString &line)
{
    qCInfo(lcSocket).noquote() << line;
}

// Shared by both skip paths in connect().
const QString skipLine = QStringLiteral("🔌 [WebSocket] Connect skipped - already connecting or no token");

} // namespace

WebSocketService::WebSocketService(WebSocketConfiguration configuration, KeyChainStorageProtocol &keyChainStorage,
                                   GatewayServiceProtocol &gatewayService,
                                   VPNConnectionServiceProtocol &vpnConnectionService,
                                   NetworkReachabilityServiceProtocol &networkReachability, Clock &clock,
                                   QObject *parent)
    : WebSocketServiceProtocol(parent)
    , m_configuration(std::move(configuration))
    , m_keyChainStorage(keyChainStorage)
    , m_gatewayService(gatewayService)
    , m_vpnConnectionService(vpnConnectionService)
    , m_clock(clock)
    , m_pingTimer(clock.createTimer())
    , m_pongDeadline(clock.createTimer())
    , m_openDeadline(clock.createTimer())
    , m_answered(clock.createTimer())
{
    // Repeats at the ping interval until sendPing, a give-up or disconnect stops it.
    m_pingTimer->setSingleShot(false);
    QObject::connect(m_pingTimer.get(), &ClockTimer::timeout, this, &WebSocketService::sendPing);
    // A pong stops this deadline; if it fires first, the connection counts as failed.
    QObject::connect(m_pongDeadline.get(), &ClockTimer::timeout, this, [this] {
        say(QStringLiteral("💔 [WebSocket] Ping failed: no pong within the deadline"));
        handleConnectionFailure();
    });
    QObject::connect(m_openDeadline.get(), &ClockTimer::timeout, this, [this] {
        say(QStringLiteral("⚠️ [WebSocket] Open timed out"));
        // Dropping first detaches the stalled socket's signals, so its eventual close cannot run
        // handleClose and start a second reconnection path.
        dropSocket();
        handleConnectionFailure();
    });
    // m_answered fires answeredAfter after the authentication frame; if no token error has stopped
    // it by then, the attempt count resets.
    QObject::connect(m_answered.get(), &ClockTimer::timeout, this, &WebSocketService::markHealthy);
    QObject::connect(&networkReachability, &NetworkReachabilityServiceProtocol::isConnectedChanged, this,
                     &WebSocketService::handleNetworkChange);
}

WebSocketService::~WebSocketService()
{
    // Closes or aborts the socket and detaches its signals before the service's members are
    // destroyed.
    dropSocket();
}

void WebSocketService::setAuthService(TokenRefresherProtocol *authService)
{
    m_authService = authService;
}

QCoro::Task<> WebSocketService::connect()
{
    // A connect also ends a given-up state, so a later network change does not start another
    // series.
    m_gaveUp = false;
    dropSocket();
    setConnected(false);  // a re-authentication meanwhile must not send on a socket that is not open
    // The check comes after dropping, so even a skipped call closes the current socket.
    if (m_isConnecting) {
        say(skipLine);
        co_return;
    }
    // Held across the keychain read so overlapping calls cannot close each other's socket.
    m_isConnecting = true;
    // Both are checked after the await. If the service was destroyed or disconnect() ran
    // meanwhile, the result is discarded, and disconnect() has already cleared m_isConnecting.
    QPointer self(this);
    const quint64 generation = m_generation;
    std::optional<TokenDataModel> tokens;
    try {
        tokens = co_await m_keyChainStorage.getTokenDataModel();
    } catch (const std::exception &) {
        // Only the same attempt may clear the flag; after a disconnect a newer attempt may own it.
        if (self && generation == m_generation)
            m_isConnecting = false;
        throw;
    }
    if (!self || generation != m_generation)
        co_return;  // disconnected meanwhile
    // An empty token could only open a socket that fails at once, in a loop.
    if (!tokens || tokens->accessToken.isEmpty() || !m_configuration.url.isValid()) {
        m_isConnecting = false;
        say(skipLine);
        co_return;
    }
    say(QStringLiteral("🔌 [WebSocket] Starting connection attempt..."));
    // Kept so handleOpen can send it, and so a refresh can tell whether the keychain token
    // actually changed.
    m_currentAccessToken = tokens->accessToken;
    openSocket();
    startConnectionMonitoring();
    // The flag is cleared once opening has started; handleOpen and handleClose clear it again when
    // the socket settles.
    m_isConnecting = false;
}

void WebSocketService::openSocket()
{
    // Parented to the service, so Qt deletes it with the service at the latest.
    auto *socket = new QWebSocket(QString(), QWebSocketProtocol::VersionLatest, this);
    // Extra CA certificates are added to the default set rather than replacing it.
    if (!m_configuration.extraCaCertificates.isEmpty()) {
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        tls.addCaCertificates(m_configuration.extraCaCertificates);
        socket->setSslConfiguration(tls);
    }
    socket->setMaxAllowedIncomingMessageSize(quint64(m_configuration.maxIncomingMessageSize));
    QObject::connect(socket, &QWebSocket::connected, this, &WebSocketService::handleOpen);
    // The socket is captured, so handleClose reads this socket's close code even after m_socket
    // points elsewhere.
    QObject::connect(socket, &QWebSocket::disconnected, this, [this, socket] { handleClose(socket); });
    QObject::connect(socket, &QWebSocket::textMessageReceived, this,
                     [this](const QString &text) { handleFrame(text.toUtf8()); });
    QObject::connect(socket, &QWebSocket::binaryMessageReceived, this, &WebSocketService::handleFrame);
    // A pong both ends the pong deadline and resets the reconnection count.
    QObject::connect(socket, &QWebSocket::pong, this, [this] {
        m_pongDeadline->stop();
        say(QStringLiteral("💚 [WebSocket] Ping successful"));
        markHealthy();
    });
    m_socket = socket;
    // Reset for each socket, so handleClose can tell a closed connection from a failed handshake.
    m_socketOpened = false;
    m_openDeadline->start(m_configuration.openDeadline);
    socket->open(m_configuration.url);
}

void WebSocketService::dropSocket()
{
    m_openDeadline->stop();
    m_pongDeadline->stop();
    m_answered->stop();
    // m_socket is cleared before the socket is closed, so anything triggered meanwhile sees no
    // current socket.
    QWebSocket *socket = m_socket;
    m_socket.clear();
    if (!socket)
        return;
    // A replaced socket's late close must not publish "not connected" for its successor.
    QObject::disconnect(socket, nullptr, this, nullptr);
    if (socket->state() == QAbstractSocket::ConnectedState) {
        // An open socket is sent a going-away close and deleted only when its disconnected signal
        // arrives, so the close frame can still go out.
        QObject::connect(socket, &QWebSocket::disconnected, socket, &QObject::deleteLater);
        socket->close(goingAway);
        return;
    }
    socket->abort();  // not open yet: nothing to say goodbye to
    socket->deleteLater();
}

void WebSocketService::handleOpen()
{
    m_openDeadline->stop();
    // Marks this socket as opened, which changes how handleClose reports and whether a going-away
    // close reconnects.
    m_socketOpened = true;
    say(QStringLiteral("✅ [WebSocket] Connection opened successfully"));
    setConnected(true);
    m_isConnecting = false;
    // Sends an empty string when no token is kept; the server's answer decides what follows.
    authenticateConnection(m_currentAccessToken.value_or(QString()));
}

void WebSocketService::handleClose(QWebSocket *socket)
{
    // Read before deleteLater, because the socket stays valid until control returns to the event
    // loop.
    const int code = socket->closeCode();
    if (m_socketOpened) {
        const QString reason = socket->closeReason().isEmpty() ? QStringLiteral("No reason") : socket->closeReason();
        say(QStringLiteral("❌ [WebSocket] Connection closed - Code: %1, Reason: %2").arg(code).arg(reason));
    } else {
        // no handshake, no close frame: the code would only be the default 1000
        say(QStringLiteral("❌ [WebSocket] Connection failed: ") + socket->errorString());
    }
    // Clearing m_socket stops the next connect's dropSocket from touching this socket again.
    m_socket.clear();
    m_openDeadline->stop();
    m_pongDeadline->stop();
    m_answered->stop();
    socket->deleteLater();
    // For example, a close with 1000 after opening reconnects, while the server's going-away close
    // after opening ends here.
    setConnected(false);
    m_isConnecting = false;
    // A socket that never opened has no close code of its own: the attempt failed.
    if (code != goingAway || !m_socketOpened)
        reconnect();
}

// Called from handleOpen and after a token refresh; each successful send restarts the answered
// timer.
void WebSocketService::authenticateConnection(const QString &accessToken)
{
    if (!m_socket) {
        say(QStringLiteral("⚠️ [WebSocket] No WebSocket task for auth send"));
        return;
    }
    const QByteArray frame =
        QJsonDocument(QJsonObject{{QStringLiteral("access_token"), accessToken}}).toJson(QJsonDocument::Compact);
    say(QStringLiteral("🔐 [WebSocket] Sending authentication..."));
    // sendTextMessage returns the number of bytes sent, and fewer than the frame's size counts as
    // a failed send.
    if (m_socket->sendTextMessage(QString::fromUtf8(frame)) < frame.size()) {
        say(QStringLiteral("❌ [WebSocket] Auth send error: ") + m_socket->errorString());
        handleConnectionFailure();
        return;
    }
    say(QStringLiteral("✅ [WebSocket] Authentication sent successfully"));
    // Started only after a successful send; a token error stops it before it can reset the
    // attempts.
    m_answered->start(m_configuration.answeredAfter);
}

void WebSocketService::handleFrame(const QByteArray &frame)
{
    std::optional<WebSocketMessage> decoded;
    try {
        // fromFrame reports an unreadable frame by throwing DecodingError; any other exception
        // leaves this method.
        decoded = WebSocketMessage::fromFrame(frame);
    } catch (const DecodingError &) {
        return;  // not ours to read; dropped quietly
    }
    const WebSocketMessage &message = *decoded;
    VPNDebugLogger::shared().logWebSocketMessage(message.type.rawValue());
    switch (message.type) {
    case WebSocketMessageType::token:
        // A token message is either a refusal or a confirmation, and a confirmation counts as a
        // sign of health.
        if (message.reportsExpiredToken()) {
            say(QStringLiteral("🔑 [WebSocket] Token expired in message"));
            handleTokenError();
        } else {
            markHealthy();
        }
        break;
    case WebSocketMessageType::accessTokenExpired:
        say(QStringLiteral("🔑 [WebSocket] Access token expired"));
        handleTokenError();
        break;
    case WebSocketMessageType::logout:
        say(QStringLiteral("👋 [WebSocket] Logout message received"));
        emit logoutReceived();  // the auth service logs out on it
        // disconnect() bumps the generation, so no reconnection follows the server's logout.
        disconnect();
        break;
    case WebSocketMessageType::dataCenter: {
        // Any dataCenter message counts as a sign of health, whether or not it concerns the
        // current gateway.
        markHealthy();
        const auto payload = message.maintenancePayload();
        // An empty domain is contained in every name: it names no gateway.
        if (payload && !payload->domain.isEmpty() && m_gatewayService.currentGateway().name.contains(payload->domain)) {
            say(QStringLiteral("🔄 [WebSocket] Maintenance activated for domain: ") + payload->domain);
            // Detached so frame handling returns at once; handleMaintenance checks through its
            // QPointer that the service still exists after each await.
            startDetached(handleMaintenance(), this, "maintenance reconnection");
        } else {
            say(QStringLiteral("ℹ️ [WebSocket] Maintenance: domain mismatch or VPN not connected"));
        }
        break;
    }
    }
}

void WebSocketService::handleTokenError()
{
    m_answered->stop();  // refused: not authenticated until a new token is sent
    // One refresh runs at a time; further token errors while it runs are only logged.
    if (m_isRefreshingToken) {
        say(QStringLiteral("🔑 [WebSocket] Token refresh already in progress"));
        return;
    }
    m_isRefreshingToken = true;
    say(QStringLiteral("🔑 [WebSocket] Starting token refresh..."));
    startDetached(runTokenRefresh(), this, "socket token refresh");
}

QCoro::Task<> WebSocketService::runTokenRefresh()
{
    QPointer self(this);
    std::optional<QString> failure;
    try {
        co_await refreshTokenAndReauthenticate();
    } catch (const std::exception &error) {
        failure = QString::fromUtf8(error.what());
    }
    // m_isRefreshingToken is cleared only when the service still exists; a failure goes down the
    // reconnection path first.
    if (!self)
        co_return;
    if (failure) {
        say(QStringLiteral("❌ [WebSocket] Token refresh failed: ") + *failure);
        handleConnectionFailure();
    } else {
        say(QStringLiteral("✅ [WebSocket] Token refresh completed"));
    }
    m_isRefreshingToken = false;
}

QCoro::Task<> WebSocketService::refreshTokenAndReauthenticate()
{
    // Without an auth service (set through setAuthService) or while signed out, nothing is
    // renewed, and runTokenRefresh logs the refresh as completed.
    if (!m_authService || !m_authService->isAuthorized()) {
        say(QStringLiteral("⚠️ [WebSocket] Auth service not available or not authorized"));
        co_return;
    }
    QPointer self(this);
    const quint64 generation = m_generation;
    // Re-sending the expired token cannot succeed: renew it first.
    co_await m_authService->refreshToken();
    if (!self || generation != m_generation)
        co_return;
    const auto tokens = co_await m_keyChainStorage.getTokenDataModel();
    if (!self || generation != m_generation)
        co_return;
    // a refresh that failed changes nothing: sending the same token again would only be refused
    // again, at once, for as long as the token endpoint fails
    if (tokens && m_currentAccessToken == tokens->accessToken)
        throw std::runtime_error("the access token was not renewed");
    // A missing keychain entry leaves no token, so a later authentication sends an empty string.
    m_currentAccessToken = tokens ? std::optional(tokens->accessToken) : std::nullopt;
    // With an open socket the new token is sent on it; otherwise everything starts over with a
    // fresh socket.
    if (m_isConnected) {
        say(QStringLiteral("🔐 [WebSocket] Re-authenticating with new token"));
        authenticateConnection(m_currentAccessToken.value_or(QString()));
    } else {
        say(QStringLiteral("🔄 [WebSocket] Reconnecting with new token"));
        // disconnect() bumps the generation and clears the token just stored; connect() then reads
        // it from the keychain again.
        disconnect();
        co_await connect();
    }
}

QCoro::Task<> WebSocketService::handleMaintenance()
{
    QPointer self(this);
    std::optional<QString> failure;
    try {
        // The VPN is reconnected only after the gateway list has been refetched; a fetch failure
        // is logged and ends the handling without reconnecting.
        co_await m_gatewayService.fetchGateways();
    } catch (const std::exception &error) {
        failure = QString::fromUtf8(error.what());
    }
    if (!self)
        co_return;
    if (failure) {
        say(QStringLiteral("❌ [WebSocket] Maintenance handling failed: ") + *failure);
        co_return;
    }
    say(QStringLiteral("✅ [WebSocket] Gateways fetched after maintenance"));
    co_await m_vpnConnectionService.reconnect();
    if (self)
        say(QStringLiteral("✅ [WebSocket] VPN reconnection initiated"));
}

void WebSocketService::startConnectionMonitoring()
{
    say(QStringLiteral("📡 [WebSocket] Starting connection monitoring"));
    // The first ping comes one interval after the connect attempt, not after the socket opens.
    m_pingTimer->start(m_configuration.pingInterval);
}

void WebSocketService::sendPing()
{
    // Not open by the first tick: this attempt gets no pings.
    if (!m_isConnected) {
        m_pingTimer->stop();
        return;
    }
    if (!m_socket)
        return;
    m_socket->ping();
    // A pending deadline is not restarted, so it runs from the first unanswered ping. With pings
    // every 10 s and a 15 s deadline, silence fails 15 s after that ping, not after the next one.
    if (!m_pongDeadline->isActive())
        m_pongDeadline->start(m_configuration.pongDeadline);
}

void WebSocketService::markHealthy()
{
    // Reached on a pong, an accepted token message, a dataCenter message and the answered timer;
    // it restarts the current series' count.
    m_reconnectionAttempts = 0;
}

void WebSocketService::handleNetworkChange(bool connected)
{
    // Only a given-up series is restarted; while retries are still running, regaining the network
    // changes nothing.
    if (!connected || !m_gaveUp)
        return;
    say(QStringLiteral("🔄 [WebSocket] Network is back: starting a new connection series"));
    startDetached(connect(), this, "socket connection after a network change");
}

void WebSocketService::handleConnectionFailure()
{
    // The socket itself stays; the next connect() drops it.
    m_answered->stop();
    say(QStringLiteral("⚠️ [WebSocket] Connection failure detected"));
    setConnected(false);
    reconnect();
}

void WebSocketService::reconnect()
{
    // One pending reconnection at a time, so duplicate failures within the delay do not raise the
    // count twice.
    if (m_isReconnecting) {
        say(QStringLiteral("🔄 [WebSocket] Reconnection already in progress"));
        return;
    }
    m_isReconnecting = true;
    // Counted before the delay. With a maximum of 3, failures one and two each lead to a new
    // connect, and the third reaches the check with 3 and gives up without trying.
    ++m_reconnectionAttempts;
    say(QStringLiteral("🔄 [WebSocket] Reconnection attempt #%1/%2")
            .arg(m_reconnectionAttempts)
            .arg(m_configuration.maxReconnectionAttempts));
    startDetached(runReconnection(), this, "socket reconnection");
}

QCoro::Task<> WebSocketService::runReconnection()
{
    QPointer self(this);
    const quint64 generation = m_generation;
    co_await m_clock.sleep(m_configuration.reconnectionDelay, this);
    if (!self || generation != m_generation)
        co_return;  // disconnect() ended the series
    if (m_reconnectionAttempts >= m_configuration.maxReconnectionAttempts) {
        say(QStringLiteral("❌ [WebSocket] Max reconnection attempts reached"));
        say(QStringLiteral("❌ [WebSocket] Reconnection failed permanently"));
        m_isReconnecting = false;
        m_reconnectionAttempts = 0;
        // Cleared again only by connect() or disconnect(); handleNetworkChange calls connect()
        // when the network returns.
        m_gaveUp = true;
        // the last failing socket goes too: nothing is left open that no one follows
        m_pingTimer->stop();
        dropSocket();
        setConnected(false);
        co_return;
    }
    std::optional<QString> failure;
    try {
        // A connect skipped because another one is running also finishes without error; whether
        // the socket opens is reported later through handleOpen or handleClose.
        co_await connect();
    } catch (const std::exception &error) {
        failure = QString::fromUtf8(error.what());
    }
    if (!self)
        co_return;
    // Only an exception from connect(), that is, from its keychain read, lands here; it is logged
    // and the state is marked not connected.
    if (failure) {
        say(QStringLiteral("❌ [WebSocket] Reconnection failed: ") + *failure);
        say(QStringLiteral("⚠️ [WebSocket] Connection failure detected"));
        setConnected(false);
    }
    m_isReconnecting = false;
}

void WebSocketService::disconnect()
{
    say(QStringLiteral("🔴 [WebSocket] Disconnecting..."));
    // Every coroutine that captured the old generation stops at its next check.
    ++m_generation;
    m_pingTimer->stop();
    dropSocket();
    setConnected(false);
    m_currentAccessToken.reset();
    m_reconnectionAttempts = 0;
    // Everything returns to idle, so a following connect() starts a new series from attempt zero.
    m_gaveUp = false;
    m_isReconnecting = false;
    m_isConnecting = false;
}

void WebSocketService::setConnected(bool connected)
{
    // isConnectedChanged is emitted only on an actual change.
    if (m_isConnected == connected)
        return;
    m_isConnected = connected;
    emit isConnectedChanged(connected);
}
