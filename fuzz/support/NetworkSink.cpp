/*
 * Routes the application's network traffic to a local listener that aborts every connection it
 * accepts, except for the listed host and port pairs, which go without a proxy. install starts the
 * listener first, since the proxy factory needs its port.
 */
#include "fuzz/support/NetworkSink.h"

#include <QNetworkProxyFactory>
#include <QTcpSocket>

namespace {
class SinkProxyFactory final : public QNetworkProxyFactory
{
public:
    SinkProxyFactory(QList<QUrl> direct, quint16 sinkPort) : m_direct(std::move(direct)), m_sinkPort(sinkPort) {}

    QList<QNetworkProxy> queryProxy(const QNetworkProxyQuery &query) override
    {
        for (const QUrl &url : m_direct) {
            if (query.peerHostName() == url.host() && query.peerPort() == url.port())
                return {QNetworkProxy::NoProxy};
        }
        return {QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("127.0.0.1"), m_sinkPort)};
    }

private:
    QList<QUrl> m_direct;
    quint16 m_sinkPort;
};
} // namespace

bool NetworkSink::install(const QList<QUrl> &reachedDirectly)
{
    if (!m_server.listen(QHostAddress::LocalHost))
        return false;
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *socket = m_server.nextPendingConnection()) {
            socket->abort();
            socket->deleteLater();
        }
    });
    QNetworkProxyFactory::setApplicationProxyFactory(new SinkProxyFactory(reachedDirectly, m_server.serverPort()));
    return true;
}
