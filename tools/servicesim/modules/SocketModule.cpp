/*
 * Runs the user WebSocket at /ws on the TLS gateways and installs it when the module loads.
 * SimSocket hooks ServiceSim::webSocketConnected and keeps each accepted socket in a list with its
 * authentication state. It checks access_token frames against SimTokens. Tests then send, drop or
 * count connections through openSockets(), which skips closed and deleted sockets.
 */
#include <QJsonDocument>
#include <QWebSocket>

#include "tools/servicesim/core/ServiceSim.h"
#include "tools/servicesim/modules/Modules.h"
#include "tools/servicesim/modules/SimSocket.h"
#include "tools/servicesim/modules/SimTokens.h"

namespace {

const QString socketPath = QStringLiteral("/ws");

QString message(const char *type)
{
    // Builds compact JSON text such as {"type":"access_token_expired"}.
    return QString::fromUtf8(
        QJsonDocument(QJsonObject{{QStringLiteral("type"), QString::fromLatin1(type)}}).toJson(QJsonDocument::Compact));
}

} // namespace

SimSocket &SimSocket::of(ServiceSim &sim)
{
    if (auto *existing = sim.findChild<SimSocket *>(QStringLiteral("SimSocket"), Qt::FindDirectChildrenOnly))
        return *existing;
    return *new SimSocket(sim);
}

SimSocket::SimSocket(ServiceSim &sim)
    : QObject(&sim)
    , m_sim(sim)
{
    setObjectName(QStringLiteral("SimSocket"));
    connect(&sim, &ServiceSim::webSocketConnected, this, [this](QWebSocket *socket, int gateway) {
        // Upgrades on the plain listener (negative gateway) or on any other path are closed with a
        // policy-violation code and never tracked.
        if (gateway < 0 || socket->requestUrl().path() != socketPath) {
            socket->close(QWebSocketProtocol::CloseCodePolicyViolated);
            return;
        }
        accept(socket);
    });
}

void SimSocket::accept(QWebSocket *socket)
{
    // Entries are never removed. The QPointer turns null once the socket is deleted after
    // disconnecting, which is why acceptedCount() counts closed connections too.
    m_connections.append({socket, false});
    connect(socket, &QWebSocket::textMessageReceived, this,
            [this, socket](const QString &frame) { receive(socket, frame); });
    connect(socket, &QWebSocket::disconnected, socket, &QObject::deleteLater);
}

void SimSocket::receive(QWebSocket *socket, const QString &frame)
{
    // A frame that is not a JSON object, or that has no access_token, is ignored and not recorded.
    const QJsonObject object = QJsonDocument::fromJson(frame.toUtf8()).object();
    if (!object.contains(QStringLiteral("access_token")))
        return;
    m_authenticationFrames.append(frame);
    const bool valid =
        SimTokens::of(m_sim).accountForAccessToken(object.value(QStringLiteral("access_token")).toString()).has_value();
    // The latest authentication frame decides: a valid token followed by an expired one leaves the
    // connection unauthenticated.
    for (Connection &connection : m_connections) {
        if (connection.socket == socket)
            connection.authenticated = valid;
    }
    if (!valid)
        socket->sendTextMessage(message("access_token_expired"));
    emit authenticationReceived(valid);
}

QList<QWebSocket *> SimSocket::openSockets() const
{
    QList<QWebSocket *> open;
    for (const Connection &connection : m_connections) {
        // Both checks are needed: a deleted socket leaves a null pointer, and a closing one is
        // still present but no longer connected.
        if (connection.socket && connection.socket->state() == QAbstractSocket::ConnectedState)
            open.append(connection.socket);
    }
    return open;
}

int SimSocket::openCount() const
{
    return int(openSockets().size());
}

int SimSocket::authenticatedCount() const
{
    int count = 0;
    for (const Connection &connection : m_connections) {
        if (connection.authenticated && connection.socket
            && connection.socket->state() == QAbstractSocket::ConnectedState)
            ++count;
    }
    return count;
}

void SimSocket::send(const QJsonObject &message)
{
    sendText(QJsonDocument(message).toJson(QJsonDocument::Compact));
}

void SimSocket::sendText(const QByteArray &frame)
{
    for (QWebSocket *socket : openSockets())
        socket->sendTextMessage(QString::fromUtf8(frame));
}

void SimSocket::sendBinary(const QByteArray &frame)
{
    for (QWebSocket *socket : openSockets())
        socket->sendBinaryMessage(frame);
}

void SimSocket::drop(QWebSocketProtocol::CloseCode code)
{
    for (QWebSocket *socket : openSockets())
        socket->close(code);
}

void SimSocket::refuseOpens(int count)
{
    // Delegates to ServiceSim's fault plan for the socket's path, with count repetitions.
    m_sim.setFault(socketPath, FaultPlan{.times = count});
}

namespace {

void installSocket(ServiceSim &sim)
{
    // Creating the instance here connects it to webSocketConnected before any client can upgrade.
    SimSocket::of(sim);
    // A plain GET on the socket's path is not an upgrade.
    sim.route("GET", socketPath,
              [](const SimRequest &) { return SimReply::error(426, QStringLiteral("Upgrade required"), QStringLiteral("upgrade_required")); });
}

} // namespace

VARNHOLD_SIM_MODULE(installSocket);
