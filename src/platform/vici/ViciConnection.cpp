#include "platform/vici/ViciConnection.h"

#include <QPointer>
#include <qcorolocalsocket.h>
#include <qcorosignal.h>

#include "platform/vici/ViciError.h"

// One request waiting for its answer; `done` fires once, with either an answer or an error.
class ViciPendingRequest : public QObject
{
    Q_OBJECT
public:
    QByteArray frame;
    ViciPacketType expected = ViciPacketType::CommandResponse;
    bool sent = false;
    bool finished = false;
    std::optional<ViciPacket> answer;
    std::optional<ViciError> error;

    void finish(std::optional<ViciPacket> reply, std::optional<ViciError> failure)
    {
        if (finished)
            return;
        finished = true;
        answer = std::move(reply);
        error = std::move(failure);
        emit done();
    }

signals:
    void done();
};

ViciConnection::ViciConnection(QString socketPath, QObject *parent)
    : QObject(parent), m_socketPath(std::move(socketPath))
{
    connect(&m_socket, &QLocalSocket::readyRead, this, &ViciConnection::readSegments);
    connect(&m_socket, &QLocalSocket::disconnected, this, [this] { failAll("the VICI socket closed"); });
}

ViciConnection::~ViciConnection()
{
    m_socket.disconnect(this);
    close();
}

QCoro::Task<> ViciConnection::open(std::chrono::milliseconds timeout)
{
    QPointer self(this);
    m_reader.clear();
    const bool opened = co_await qCoro(m_socket).connectToServer(m_socketPath, QIODevice::ReadWrite, timeout);
    if (!self)
        throw ViciError(ViciError::Kind::Connection, "the VICI connection was destroyed");
    if (!opened) {
        const std::string reason = m_socket.errorString().toStdString();
        m_socket.abort();
        throw ViciError(ViciError::Kind::Connection, "cannot open the VICI socket: " + reason);
    }
}

void ViciConnection::close()
{
    shutDown("the VICI connection was closed");
}

void ViciConnection::shutDown(const std::string &why)
{
    m_closing = true;  // abort() reports disconnected: no second shut-down from there
    auto queue = std::exchange(m_queue, {});
    m_socket.abort();
    m_reader.clear();
    m_closing = false;
    for (const auto &pending : queue)
        pending->finish(std::nullopt, ViciError(ViciError::Kind::Connection, why));
}

QCoro::Task<ViciMessage> ViciConnection::command(QByteArray name, ViciMessage request,
                                                 std::chrono::milliseconds timeout)
{
    const ViciPacket answer = co_await exchange(ViciPacketType::CommandRequest, name, std::move(request), timeout);
    if (answer.type == ViciPacketType::CommandUnknown)
        throw ViciError(ViciError::Kind::Refused, "charon does not know the command " + name.toStdString());
    co_return answer.message;
}

QCoro::Task<> ViciConnection::registerEvent(QByteArray name, std::chrono::milliseconds timeout)
{
    const ViciPacket answer = co_await exchange(ViciPacketType::EventRegister, name, {}, timeout);
    if (answer.type == ViciPacketType::EventUnknown)
        throw ViciError(ViciError::Kind::Refused, "charon does not know the event " + name.toStdString());
}

QCoro::Task<ViciPacket> ViciConnection::exchange(ViciPacketType type, QByteArray name, ViciMessage message,
                                                 std::chrono::milliseconds timeout)
{
    if (!isOpen())
        throw ViciError(ViciError::Kind::Connection, "the VICI socket is not open");
    auto pending = std::make_shared<ViciPendingRequest>();
    pending->frame = ViciCodec::encode({type, name, std::move(message)});
    pending->expected = type == ViciPacketType::CommandRequest ? ViciPacketType::CommandResponse
                                                                        : ViciPacketType::EventConfirm;
    m_queue.push_back(pending);
    if (m_queue.size() == 1)
        sendHead();

    QPointer self(this);
    if (!pending->finished)
        co_await qCoro(pending.get(), &ViciPendingRequest::done, timeout);
    if (!pending->finished) {
        if (self) {
            if (pending->sent) {
                // its answer may still come and would be misread as the next one's
                failAll("no answer from charon to " + name.toStdString());
            } else {
                std::erase(m_queue, pending);
            }
        }
        throw ViciError(ViciError::Kind::Timeout, "no answer from charon to " + name.toStdString());
    }
    if (pending->error)
        throw *pending->error;
    co_return std::move(*pending->answer);
}

void ViciConnection::sendHead()
{
    if (m_queue.empty() || m_queue.front()->sent)
        return;
    m_queue.front()->sent = true;
    m_socket.write(m_queue.front()->frame);
}

void ViciConnection::readSegments()
{
    QPointer self(this);
    m_reader.append(m_socket.readAll());
    try {
        while (self && isOpen()) {
            std::optional<QByteArray> segment = m_reader.next();
            if (!segment)
                return;
            dispatch(ViciCodec::decode(*segment));
        }
    } catch (const ViciError &error) {
        if (self)
            failAll(error.what());
    }
}

void ViciConnection::dispatch(ViciPacket packet)
{
    switch (packet.type) {
    case ViciPacketType::Event:
        emit eventReceived(packet.name, packet.message);
        return;
    case ViciPacketType::CommandResponse:
    case ViciPacketType::CommandUnknown:
    case ViciPacketType::EventConfirm:
    case ViciPacketType::EventUnknown: {
        const bool commandAnswer
            = packet.type == ViciPacketType::CommandResponse || packet.type == ViciPacketType::CommandUnknown;
        if (m_queue.empty() || !m_queue.front()->sent
            || commandAnswer != (m_queue.front()->expected == ViciPacketType::CommandResponse))
            throw ViciError(ViciError::Kind::Protocol, "an answer from charon that no request asked for");
        auto pending = m_queue.front();
        m_queue.pop_front();
        sendHead();
        pending->finish(std::move(packet), std::nullopt);
        return;
    }
    case ViciPacketType::CommandRequest:
    case ViciPacketType::EventRegister:
    case ViciPacketType::EventUnregister:
        throw ViciError(ViciError::Kind::Protocol, "a request from charon");
    }
}

void ViciConnection::failAll(const std::string &why)
{
    if (m_closing)
        return;
    QPointer self(this);
    shutDown(why);
    if (self)
        emit closed();
}

#include "ViciConnection.moc"
