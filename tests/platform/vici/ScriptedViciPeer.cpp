/*
 * Serves a local socket at a path for any number of clients, each with its own frame reader,
 * registered events and busy flag. Incoming bytes are split into frames by the client's reader,
 * decoded, logged in m_received and answered. Event registrations are confirmed only for names in
 * m_knownEvents; commands are answered from the handler registered under their name. Answers may
 * be delayed by a timer. A request that arrives while its client still awaits an answer sets
 * m_overlapped. The request log outlives the clients and feeds the query methods.
 */
#include "ScriptedViciPeer.h"

#include <QPointer>
#include <QTimer>

struct ScriptedViciPeer::Client
{
    // A QPointer becomes null once Qt deletes the socket, so delayed answers and stop() check it
    // before writing.
    QPointer<QLocalSocket> socket;
    ViciFrameReader reader;
    QSet<QByteArray> events;
    bool busy = false;
};

ScriptedViciPeer::ScriptedViciPeer(QString path) : m_path(std::move(path))
{
    connect(&m_server, &QLocalServer::newConnection, this, &ScriptedViciPeer::accept);
    listen();
}

ScriptedViciPeer::~ScriptedViciPeer()
{
    stop();
}

void ScriptedViciPeer::listen()
{
    // Removes a leftover socket file, so listen succeeds again after stop.
    QLocalServer::removeServer(m_path);
    m_server.listen(m_path);
}

void ScriptedViciPeer::stop()
{
    m_server.close();
    // The list is taken out first, and each socket is detached from this object, so the
    // disconnected handlers cannot remove or delete clients while the loop deletes them itself.
    for (Client *client : std::exchange(m_clients, {})) {
        if (client->socket) {
            client->socket->disconnect(this);
            client->socket->abort();
            client->socket->deleteLater();
        }
        delete client;
    }
}

void ScriptedViciPeer::accept()
{
    while (QLocalSocket *socket = m_server.nextPendingConnection()) {
        auto *client = new Client{socket};
        m_clients.append(client);
        ++m_sockets;
        connect(socket, &QLocalSocket::readyRead, this, [this, client] { read(client); });
        connect(socket, &QLocalSocket::disconnected, this, [this, client] {
            m_clients.removeOne(client);
            client->socket->deleteLater();
            delete client;
        });
    }
}

void ScriptedViciPeer::read(Client *client)
{
    client->reader.append(client->socket->readAll());
    while (const auto segment = client->reader.next()) {
        const ViciPacket packet = ViciCodec::decode(*segment);
        // busy is set while an answer is pending and cleared in finish, so a second request before
        // then counts as overlap.
        if (client->busy)
            m_overlapped = true;
        m_received.append(packet);
        emit requestReceived(packet.name);
        answer(client, packet);
    }
}

void ScriptedViciPeer::answer(Client *client, const ViciPacket &request)
{
    auto write = [socket = client->socket](const ViciPacket &packet) {
        if (socket)
            socket->write(ViciCodec::encode(packet));
    };
    if (request.type == ViciPacketType::EventRegister) {
        const bool known = m_knownEvents.contains(request.name);
        if (known)
            client->events.insert(request.name);
        write({known ? ViciPacketType::EventConfirm : ViciPacketType::EventUnknown, {}, {}});
        return;
    }
    const auto handler = m_handlers.value(request.name);
    // An unscripted command gets the default Reply, whose answer is a success.
    const Reply reply = handler ? handler(request.message) : Reply{};
    if (reply.silent)
        return;
    client->busy = true;
    const bool logged = client->events.contains("control-log");
    // Captures the socket rather than the Client, because the client may be deleted before a
    // delayed finish runs; busy is cleared on whichever client still holds that socket. Log lines
    // go out only if control-log was registered when the request arrived. They come first, then
    // the list-sa events, then the answer.
    auto finish = [this, write, reply, logged, socket = client->socket] {
        for (Client *c : std::as_const(m_clients)) {
            if (c->socket == socket)
                c->busy = false;
        }
        for (const ViciMessage &line : reply.log) {
            if (logged)
                write({ViciPacketType::Event, "control-log", line});
        }
        for (const ViciMessage &sa : reply.listSa)
            write({ViciPacketType::Event, "list-sa", sa});
        write({reply.unknown ? ViciPacketType::CommandUnknown : ViciPacketType::CommandResponse, {},
               reply.unknown ? ViciMessage() : reply.answer});
    };
    if (reply.delay.count() > 0)
        QTimer::singleShot(reply.delay, this, finish);
    else
        finish();
}

void ScriptedViciPeer::raise(const QByteArray &event, const ViciMessage &message)
{
    for (Client *client : std::as_const(m_clients)) {
        if (client->events.contains(event) && client->socket)
            client->socket->write(ViciCodec::encode({ViciPacketType::Event, event, message}));
    }
}

void ScriptedViciPeer::sendRaw(const QByteArray &bytes)
{
    for (Client *client : std::as_const(m_clients)) {
        if (client->socket)
            client->socket->write(bytes);
    }
}

QList<ViciMessage> ScriptedViciPeer::requests(const QByteArray &command) const
{
    QList<ViciMessage> found;
    for (const ViciPacket &packet : m_received) {
        if (packet.type == ViciPacketType::CommandRequest && packet.name == command)
            found.append(packet.message);
    }
    return found;
}

QList<QByteArray> ScriptedViciPeer::commandNames() const
{
    QList<QByteArray> names;
    for (const ViciPacket &packet : m_received) {
        if (packet.type == ViciPacketType::CommandRequest)
            names.append(packet.name);
    }
    return names;
}

int ScriptedViciPeer::registrations(const QByteArray &event) const
{
    int count = 0;
    for (const ViciPacket &packet : m_received)
        count += packet.type == ViciPacketType::EventRegister && packet.name == event;
    return count;
}
