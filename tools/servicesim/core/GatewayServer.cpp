#include "core/GatewayServer.h"

#include <QHttpServerRequest>
#include <QTcpSocket>

GatewayServer::GatewayServer(RequestSink sink, QObject *parent)
    : QAbstractHttpServer(parent)
    , m_sink(std::move(sink))
{
}

bool GatewayServer::handleRequest(const QHttpServerRequest &request, QTcpSocket *socket)
{
    m_sink(request, socket);
    return true;
}

void GatewayServer::missingHandler(const QHttpServerRequest &, QTcpSocket *socket)
{
    socket->disconnectFromHost();
}
