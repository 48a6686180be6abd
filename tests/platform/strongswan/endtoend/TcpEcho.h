#pragma once

#include <QHostAddress>
#include <QTcpServer>
#include <chrono>
#include <optional>

// A TCP echo server in one network namespace and round trips to it from another.
class TcpEcho
{
public:
    struct RoundTrip
    {
        QByteArray echoed;
        QHostAddress localAddress;  // the address the client side spoke from
    };

    // Listens on `address` inside the namespace at `namespacePath`.
    TcpEcho(const QString &namespacePath, const QHostAddress &address);

    bool isListening() const { return m_server.isListening(); }
    // Sends `payload` from inside the namespace at `namespacePath`; none when no connection was made
    // or the echo did not come back within `timeout`.
    std::optional<RoundTrip> roundTrip(const QString &namespacePath, const QByteArray &payload,
                                       std::chrono::milliseconds timeout) const;
    // Whether a round trip of 1 s fails within `attempts` tries: a tunnel reported down may take
    // its device down a moment later.
    bool stopsPassing(const QString &namespacePath, const QByteArray &payload, int attempts = 5) const;

private:
    QTcpServer m_server;
};
