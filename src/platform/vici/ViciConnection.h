#pragma once

#include <QLocalSocket>
#include <QObject>
#include <chrono>
#include <deque>
#include <memory>
#include <optional>

#include <qcorotask.h>

#include "platform/vici/ViciCodec.h"
#include "platform/vici/ViciError.h"

class ViciPendingRequest;

// One socket to charon. Requests queue: only one is outstanding at a time, as VICI requires.
// Events registered on this socket arrive as eventReceived.
class ViciConnection : public QObject
{
    Q_OBJECT
public:
    explicit ViciConnection(QString socketPath, QObject *parent = nullptr);
    ~ViciConnection() override;

    // Fails as soon as the socket reports an error: throws ViciError (NoService, NoPermission, Connection,
    // Timeout).
    QCoro::Task<> open(std::chrono::milliseconds timeout);
    // Opens and closes the socket at `socketPath` at once; why it cannot be opened, or none.
    static std::optional<ViciError> probe(const QString &socketPath);
    bool isOpen() const { return m_socket.state() == QLocalSocket::ConnectedState; }
    // Ends every pending request with a Connection error.
    void close();

    // The answer to one command, including a "success" of "no" (judged by the caller). Throws ViciError:
    // Refused for a command charon does not know, Connection when the socket goes away, Timeout (the
    // socket is then closed: a late answer would be taken for the next one's).
    QCoro::Task<ViciMessage> command(QByteArray name, ViciMessage request, std::chrono::milliseconds timeout);
    // Throws ViciError as command, Refused for an event charon does not know.
    QCoro::Task<> registerEvent(QByteArray name, std::chrono::milliseconds timeout);

signals:
    void eventReceived(const QByteArray &name, const ViciMessage &message);
    // The socket went away, carried malformed data or left a sent command unanswered; not emitted by close().
    void closed();

private:
    // Takes the packet's parts, not a packet: g++ 12 destroys a braced temporary argument of a coroutine twice.
    QCoro::Task<ViciPacket> exchange(ViciPacketType type, QByteArray name, ViciMessage message,
                                     std::chrono::milliseconds timeout);
    void sendHead();
    void readSegments();
    void dispatch(ViciPacket packet);
    void shutDown(const std::string &why);
    // The socket went away or spoke nonsense: every request fails and closed() announces it.
    void failAll(const std::string &why);

    QString m_socketPath;
    QLocalSocket m_socket;
    ViciFrameReader m_reader;
    std::deque<std::shared_ptr<ViciPendingRequest>> m_queue;  // the head is the one on the wire
    bool m_closing = false;
};
