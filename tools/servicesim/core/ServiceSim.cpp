/*
 * Serves every listener through receive(). It records the request, signals it, applies and
 * consumes any fault set for its path, then answers from the route table: exact method-and-path
 * routes first, then prefix routes in the order added, else a 404 error body. The TLS gateways and
 * the plain listener share that table; only the index passed to receive() tells them apart.
 * start() fills in the ports the listeners got, so the URLs mean nothing before it. Answers are
 * written as raw HTTP/1.1 on the socket: at once, after a delay, or when releaseHeld() runs.
 */
#include "tools/servicesim/core/ServiceSim.h"

#include <QFile>
#include <QHttpServerRequest>
#include <QLoggingCategory>
#include <QSslServer>
#include <QTcpSocket>
#include <QTimer>
#include <QWebSocket>
#include <utility>

#include "tools/servicesim/core/GatewayServer.h"
#include "tools/servicesim/core/Multipart.h"

Q_LOGGING_CATEGORY(lcSim, "varnhold.servicesim")

struct ServiceSim::Listener
{
    int index = -1;
    bool tls = true;
    // Holds the port asked for before listen() and the bound port after it, so a restarted gateway
    // reuses it.
    quint16 port = 0;
    std::unique_ptr<GatewayServer> server;
};

namespace {

QByteArray methodName(QHttpServerRequest::Method method)
{
    switch (method) {
    case QHttpServerRequest::Method::Get: return "GET";
    case QHttpServerRequest::Method::Put: return "PUT";
    case QHttpServerRequest::Method::Delete: return "DELETE";
    case QHttpServerRequest::Method::Post: return "POST";
    case QHttpServerRequest::Method::Head: return "HEAD";
    case QHttpServerRequest::Method::Options: return "OPTIONS";
    case QHttpServerRequest::Method::Patch: return "PATCH";
    case QHttpServerRequest::Method::Connect: return "CONNECT";
    case QHttpServerRequest::Method::Trace: return "TRACE";
    default: return "UNKNOWN";
    }
}

QByteArray routeKey(const QByteArray &method, const QString &path)
{
    // For example "GET /v1/status". The method in the key keeps GET and POST routes on one path
    // apart.
    return method + ' ' + path.toUtf8();
}

// A reply to HEAD has no body, and only the Content-Length its route announces.
QByteArray serialise(const SimReply &reply, bool head)
{
    // The reason phrase is the fixed word Status whatever the code.
    QByteArray out = "HTTP/1.1 " + QByteArray::number(reply.status) + " Status\r\n";
    if (!reply.contentType.isEmpty())
        out += "Content-Type: " + reply.contentType + "\r\n";
    for (const auto &[key, value] : reply.headers)
        out += key + ": " + value + "\r\n";
    if (head)
        return out + "\r\n";
    out += "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\n\r\n";
    out += reply.body;
    return out;
}

} // namespace

ServiceSim::ServiceSim(Options options, QObject *parent)
    : QObject(parent)
    , m_options(std::move(options))
{
    for (int i = 0; i < m_options.gatewayCount; ++i) {
        auto listener = std::make_unique<Listener>();
        listener->index = i;
        m_gateways.push_back(std::move(listener));
    }
    m_plain = std::make_unique<Listener>();
    m_plain->tls = false;
}

ServiceSim::~ServiceSim() = default;

bool ServiceSim::start()
{
    QFile certificate(m_options.certificateDirectory + QStringLiteral("/gateway.pem"));
    QFile key(m_options.certificateDirectory + QStringLiteral("/gateway.key"));
    if (!certificate.open(QIODevice::ReadOnly) || !key.open(QIODevice::ReadOnly)) {
        qCWarning(lcSim) << "no gateway certificate in" << m_options.certificateDirectory;
        return false;
    }
    m_certificate = QSslCertificate(certificate.readAll(), QSsl::Pem);
    m_key = QSslKey(key.readAll(), QSsl::Ec, QSsl::Pem);
    if (m_certificate.isNull() || m_key.isNull()) {
        qCWarning(lcSim) << "unreadable gateway certificate or key";
        return false;
    }
    // Ports are consecutive from firstPort: with 8000 and three gateways, the gateways get 8000,
    // 8001 and 8002 and the plain listener 8003. With 0, every listener asks for a free port. The
    // first listener that fails ends start() early, and earlier ones stay listening.
    quint16 port = m_options.firstPort;
    for (auto &gateway : m_gateways) {
        gateway->port = port;
        if (!listen(*gateway))
            return false;
        if (port != 0)
            ++port;
    }
    m_plain->port = port;
    return listen(*m_plain);
}

bool ServiceSim::listen(Listener &listener)
{
    // The plain listener reports -1 as its gateway index.
    const int index = listener.tls ? listener.index : -1;
    listener.server = std::make_unique<GatewayServer>(
        [this, index](const QHttpServerRequest &request, QTcpSocket *socket) {
            return receive(index, request, socket);
        });
    if (listener.tls)
        listener.server->sslSetup(m_certificate, m_key);
    connect(listener.server.get(), &QAbstractHttpServer::newWebSocketConnection, this,
            [this, server = listener.server.get(), index] {
                while (server->hasPendingWebSocketConnections()) {
                    // Released from the server and parented to the simulator, so each socket lives
                    // until a receiver of the signal deletes it or the simulator goes away.
                    QWebSocket *socket = server->nextPendingWebSocketConnection().release();
                    socket->setParent(this);
                    emit webSocketConnected(socket, index);
                }
            });
    // listen() returns the bound port. Asking for 0 gets a free one, which is stored so that
    // gatewayUrl() and a later startGateway() use it.
    const quint16 port = listener.server->listen(QHostAddress::LocalHost, listener.port);
    if (port == 0) {
        qCWarning(lcSim) << "cannot listen on loopback port" << listener.port;
        return false;
    }
    listener.port = port;
    return true;
}

int ServiceSim::gatewayCount() const
{
    return int(m_gateways.size());
}

QUrl ServiceSim::gatewayUrl(int index) const
{
    return QUrl(QStringLiteral("https://localhost:%1").arg(m_gateways.at(index)->port));
}

QList<QUrl> ServiceSim::gatewayUrls() const
{
    QList<QUrl> urls;
    for (int i = 0; i < gatewayCount(); ++i)
        urls.append(gatewayUrl(i));
    return urls;
}

QUrl ServiceSim::plainUrl() const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(m_plain->port));
}

QString ServiceSim::caCertificatePath() const
{
    return m_options.certificateDirectory + QStringLiteral("/ca.pem");
}

void ServiceSim::route(const QByteArray &method, const QString &path, SimHandler handler)
{
    // A second route on the same method and path replaces the first.
    m_routes.insert(QString::fromLatin1(routeKey(method, path)), std::move(handler));
}

void ServiceSim::routePrefix(const QByteArray &method, const QString &prefix, SimHandler handler)
{
    // Prefix routes match by plain string prefix on the key, so "/v1" also catches "/v1x"; earlier
    // ones win.
    m_prefixRoutes.append({QString::fromLatin1(routeKey(method, prefix)), std::move(handler)});
}

void ServiceSim::setFault(const QString &path, FaultPlan plan)
{
    m_faults.insert(path, plan);
}

void ServiceSim::clearFaults()
{
    m_faults.clear();
}

void ServiceSim::releaseHeld()
{
    // std::exchange empties the list before the answers are sent, so a later Hold starts a fresh
    // list.
    for (const auto &respond : std::exchange(m_held, {}))
        respond();
}

void ServiceSim::stopGateway(int index)
{
    // Destroying the server closes its listening socket. The port stays in the listener for
    // startGateway().
    m_gateways.at(index)->server.reset();
}

bool ServiceSim::startGateway(int index)
{
    auto &gateway = *m_gateways.at(index);
    return gateway.server || listen(gateway);
}

QList<SimRequest> ServiceSim::requests() const
{
    return m_requests;
}

QList<SimRequest> ServiceSim::requests(const QString &path) const
{
    QList<SimRequest> matching;
    for (const auto &request : m_requests) {
        if (request.path == path)
            matching.append(request);
    }
    return matching;
}

void ServiceSim::clearRequests()
{
    m_requests.clear();
}

std::optional<FaultPlan> ServiceSim::takeFault(const QString &path)
{
    // times counts down per request: with 2, the plan applies to two requests and is then erased.
    // A value of -1, or any other value that is not positive, is never erased.
    const auto found = m_faults.find(path);
    if (found == m_faults.end())
        return std::nullopt;
    FaultPlan plan = *found;
    if (found->times > 0 && --found->times == 0)
        m_faults.erase(found);
    return plan;
}

SimReply ServiceSim::answer(const SimRequest &request) const
{
    const QString key = QString::fromLatin1(routeKey(request.method, request.path));
    if (const auto exact = m_routes.constFind(key); exact != m_routes.constEnd())
        return (*exact)(request);
    for (const auto &[prefix, handler] : m_prefixRoutes) {
        if (key.startsWith(prefix))
            return handler(request);
    }
    return SimReply::error(404, QStringLiteral("Not found"), QStringLiteral("not_found"));
}

bool ServiceSim::receive(int gateway, const QHttpServerRequest &request, QTcpSocket *socket)
{
    SimRequest recorded;
    recorded.gateway = gateway;
    recorded.method = methodName(request.method());
    recorded.path = request.url().path();
    recorded.query = request.query();
    recorded.headers = request.headers();
    recorded.body = request.body();
    // Parts are parsed for every request; a body that is not multipart gives an empty list.
    recorded.parts = parseMultipart(recorded.header("Content-Type"), recorded.body);

    // Recorded and signalled before any fault is applied, so dropped, held and refused requests
    // show up too.
    m_requests.append(recorded);
    emit requestReceived(recorded);

    // A WebSocket upgrade is left unanswered: the server hands the socket on, unless a
    // fault on the path refuses it.
    if (recorded.header("Upgrade").compare("websocket", Qt::CaseInsensitive) == 0)
        return !takeFault(recorded.path);

    // The handler runs even under a fault, so its effects on state still happen. The fault only
    // overrides the status, the body or what is sent.
    const std::optional<FaultPlan> fault = takeFault(recorded.path);
    SimReply reply = answer(recorded);
    if (fault) {
        if (fault->status)
            reply.status = *fault->status;
        if (fault->body)
            reply.body = *fault->body;
    }
    const auto action = fault ? fault->action : FaultPlan::Action::Answer;
    if (action == FaultPlan::Action::NeverAnswer)
        return true;

    // The socket may close before a delayed or held answer goes out; the guard then makes that
    // answer do nothing.
    QPointer<QTcpSocket> guarded(socket);
    auto respond = [guarded, action, bytes = serialise(reply, recorded.method == "HEAD")] {
        if (!guarded)
            return;
        // Close aborts the connection without sending a byte, after the handler has run.
        if (action == FaultPlan::Action::Close) {
            guarded->abort();
            return;
        }
        guarded->write(bytes);
    };
    const auto delay = fault ? fault->delay : std::chrono::milliseconds(0);
    if (action == FaultPlan::Action::Hold)
        m_held.append(respond);
    else if (delay > std::chrono::milliseconds(0))
        QTimer::singleShot(delay, socket, respond);
    else
        respond();
    return true;
}
