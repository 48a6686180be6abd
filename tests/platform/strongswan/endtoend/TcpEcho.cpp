/*
 * Runs a TCP echo server inside one network namespace and times round trips to it from another, to
 * check whether traffic passes a tunnel. The constructor enters the server's namespace only long
 * enough to open the listening socket. roundTrip does the same in the client namespace just to
 * start the connection, then waits outside it. stopsPassing repeats short round trips until one
 * fails.
 */
#include "TcpEcho.h"

#include <QTcpSocket>
#include <memory>

#include "NetworkNamespaceScope.h"
#include "tests/support/Harness.h"

TcpEcho::TcpEcho(const QString &namespacePath, const QHostAddress &address)
{
    const NetworkNamespaceScope scope(namespacePath);
    // Port 0 lets the system choose a free port, which roundTrip reads back through serverPort. If
    // the namespace or the listen fails, the server stays unbound and isListening reports false.
    if (!scope.entered() || !m_server.listen(address, 0))
        return;
    QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] {
        // Drains every pending connection each time the signal fires, so none is left waiting when
        // several arrive before the slot runs.
        while (QTcpSocket *socket = m_server.nextPendingConnection()) {
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket] { socket->write(socket->readAll()); });
            QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

std::optional<TcpEcho::RoundTrip> TcpEcho::roundTrip(const QString &namespacePath, const QByteArray &payload,
                                                     std::chrono::milliseconds timeout) const
{
    auto socket = std::make_unique<QTcpSocket>();
    bool failed = false;
    QObject::connect(socket.get(), &QTcpSocket::errorOccurred, socket.get(), [&failed] { failed = true; });
    {
        // an address literal makes the socket at once, inside the scope
        const NetworkNamespaceScope scope(namespacePath);
        if (!scope.entered())
            return std::nullopt;
        socket->connectToHost(m_server.serverAddress(), m_server.serverPort());
    }
    if (!waitUntil([&] { return failed || socket->state() == QAbstractSocket::ConnectedState; }, timeout) || failed)
        return std::nullopt;
    socket->write(payload);
    QByteArray echoed;
    // The result of this wait is not checked, because the comparison below rejects a short, longer
    // or failed echo alike.
    waitUntil([&] {
        echoed += socket->readAll();
        return failed || echoed.size() >= payload.size();
    }, timeout);
    if (echoed != payload)
        return std::nullopt;
    return RoundTrip{echoed, socket->localAddress()};
}

bool TcpEcho::stopsPassing(const QString &namespacePath, const QByteArray &payload, int attempts) const
{
    for (int attempt = 0; attempt < attempts; ++attempt) {
        // Returns true at the first failed round trip; if every try passes, or attempts is zero or
        // less, the result is false.
        if (!roundTrip(namespacePath, payload, std::chrono::seconds(1)))
            return true;
    }
    return false;
}
