/*
 * Passes every parsed request to the sink unchanged; a request the server finds no handler for has
 * its connection closed with no reply written.
 */
#include "tools/servicesim/core/GatewayServer.h"

#include <QHttpServerRequest>
#include <QTcpSocket>

GatewayServer::GatewayServer(RequestSink sink, QObject *parent)
    : QAbstractHttpServer(parent)
    , m_sink(std::move(sink))
{
}

bool GatewayServer::handleRequest(const QHttpServerRequest &request, QTcpSocket *socket)
{
    return m_sink(request, socket);
}

void GatewayServer::missingHandler(const QHttpServerRequest &, QTcpSocket *socket)
{
    socket->disconnectFromHost();
}
