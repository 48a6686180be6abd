#pragma once

#include <QAbstractHttpServer>
#include <functional>

class QHttpServerRequest;
class QTcpSocket;

// One listener of the local service. It hands every request to the service and
// never answers on its own; a sink that returns false refuses a WebSocket upgrade.
class GatewayServer final : public QAbstractHttpServer
{
    Q_OBJECT
public:
    using RequestSink = std::function<bool(const QHttpServerRequest &, QTcpSocket *)>;
    GatewayServer(RequestSink sink, QObject *parent = nullptr);

protected:
    bool handleRequest(const QHttpServerRequest &request, QTcpSocket *socket) override;
    void missingHandler(const QHttpServerRequest &request, QTcpSocket *socket) override;

private:
    RequestSink m_sink;
};
