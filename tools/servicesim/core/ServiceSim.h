#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSslCertificate>
#include <QSslKey>
#include <QUrl>
#include <memory>
#include <vector>

#include "tools/servicesim/core/SimTypes.h"

class GatewayServer;
class QHttpServerRequest;
class QTcpSocket;
class QWebSocket;

// The service as the client sees it, on loopback: several TLS gateways sharing one
// route table, one plain-HTTP listener, a record of every request and a fault plan
// per path. Modules add routes; this class knows none of them.
class ServiceSim : public QObject
{
    Q_OBJECT
public:
    struct Options
    {
        int gatewayCount = 3;
        QString certificateDirectory; // holds ca.pem, gateway.pem and gateway.key
        quint16 firstPort = 0;        // 0: free ports
        QString stateDirectory;       // where sessions outlive a restart; empty: in memory only
    };

    explicit ServiceSim(Options options, QObject *parent = nullptr);
    ~ServiceSim() override;

    // Listens on loopback; false (with a warning) when a listener or the TLS set-up fails.
    bool start();

    int gatewayCount() const;
    QUrl gatewayUrl(int index) const; // https://localhost:port
    QList<QUrl> gatewayUrls() const;
    QUrl plainUrl() const;            // http://127.0.0.1:port
    QString caCertificatePath() const;
    QString stateDirectory() const { return m_options.stateDirectory; }

    void route(const QByteArray &method, const QString &path, SimHandler handler);
    // Handles every path under `prefix` that has no exact route.
    void routePrefix(const QByteArray &method, const QString &prefix, SimHandler handler);
    void setFault(const QString &path, FaultPlan plan);
    void clearFaults();
    // Sends the answers held by a Hold fault, in the order their requests came.
    void releaseHeld();

    // Connection refused from now on; startGateway() listens again on the same port.
    void stopGateway(int index);
    bool startGateway(int index);

    QList<SimRequest> requests() const;
    QList<SimRequest> requests(const QString &path) const;
    void clearRequests();

    // Any module may keep state here between requests (tokens, counters).
    QVariantHash &state() { return m_state; }
    const QVariantHash &state() const { return m_state; }

signals:
    void requestReceived(const SimRequest &request);
    void webSocketConnected(QWebSocket *socket, int gateway);

private:
    struct Listener;
    // False refuses a WebSocket upgrade.
    bool receive(int gateway, const QHttpServerRequest &request, QTcpSocket *socket);
    SimReply answer(const SimRequest &request) const;
    std::optional<FaultPlan> takeFault(const QString &path);
    bool listen(Listener &listener);

    Options m_options;
    std::vector<std::unique_ptr<Listener>> m_gateways;
    std::unique_ptr<Listener> m_plain;
    QSslCertificate m_certificate;
    QSslKey m_key;
    QHash<QString, SimHandler> m_routes;
    QList<QPair<QString, SimHandler>> m_prefixRoutes;
    QHash<QString, FaultPlan> m_faults;
    QList<std::function<void()>> m_held;
    QList<SimRequest> m_requests;
    QVariantHash m_state;
};
