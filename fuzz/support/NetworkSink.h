#pragma once

#include <QList>
#include <QTcpServer>
#include <QUrl>

// Keeps a fuzz target off the outside network: a request to any address but the given local
// ones goes through an HTTP proxy in this process that closes each connection at once, so it
// fails without a wait and without a name lookup.
class NetworkSink final : public QObject
{
public:
    // From here on, for the whole application. False when the sink cannot listen.
    bool install(const QList<QUrl> &reachedDirectly);

private:
    QTcpServer m_server;
};
