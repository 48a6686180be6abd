/*
 * Carries VICI requests to charon over one local socket and hands back their answers. exchange
 * encodes a request into a ViciPendingRequest, queues it in m_queue and waits on its done signal;
 * sendHead writes only the queue head, and readSegments decodes incoming segments for dispatch,
 * which pairs each answer with that head before sending the next. Events bypass the queue as
 * eventReceived. A disconnect, malformed data or a timed-out sent request goes through failAll,
 * which aborts the socket, fails every queued request and emits closed.
 */
#include "platform/vici/ViciConnection.h"

#include <QPointer>
#include <qcorosignal.h>


// One request waiting for its answer; `done` fires once, with either an answer or an error.
class ViciPendingRequest : public QObject
{
    Q_OBJECT
public:
    QByteArray frame;
    // The answer family dispatch accepts: CommandResponse for a command, EventConfirm for an event
    // registration.
    ViciPacketType expected = ViciPacketType::CommandResponse;
    // Set once the frame is written; from then on a timeout must fail the whole connection rather
    // than just drop the request.
    bool sent = false;
    bool finished = false;
    std::optional<ViciPacket> answer;
    std::optional<ViciError> error;

    void finish(std::optional<ViciPacket> reply, std::optional<ViciError> failure)
    {
        // A second call is ignored, so the first result stands and done fires at most once.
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
    // Answers and events arrive through readSegments; a disconnect fails every pending request
    // unless shutDown is already under way.
    connect(&m_socket, &QLocalSocket::readyRead, this, &ViciConnection::readSegments);
    connect(&m_socket, &QLocalSocket::disconnected, this, [this] { failAll("the VICI socket closed"); });
}

ViciConnection::~ViciConnection()
{
    // The socket's signals to this object are cut first, so the abort in close() neither re-enters
    // failAll nor emits closed from an object being destroyed.
    m_socket.disconnect(this);
    close();
}

namespace {

// Why a socket that is no longer connecting did not connect; none when it did.
std::optional<ViciError> openFailure(const QLocalSocket &socket, const QString &path)
{
    if (socket.state() == QLocalSocket::ConnectedState)
        return std::nullopt;
    const std::string where = path.toStdString();
    const std::string reason = socket.errorString().toStdString();
    // Errors meaning charon is absent or access is denied get their own kinds, so callers can tell
    // them from other failures.
    switch (socket.error()) {
    case QLocalSocket::ServerNotFoundError:
    case QLocalSocket::ConnectionRefusedError:
        return ViciError(ViciError::Kind::NoService, "nothing listens on the VICI socket " + where + ": " + reason);
    case QLocalSocket::SocketAccessError:
        return ViciError(ViciError::Kind::NoPermission, "no permission to open the VICI socket " + where + ": " + reason);
    default:
        return ViciError(ViciError::Kind::Connection, "cannot open the VICI socket " + where + ": " + reason);
    }
}

} // namespace

QCoro::Task<> ViciConnection::open(std::chrono::milliseconds timeout)
{
    QPointer self(this);
    // Drops any partial segment left from a previous connection.
    m_reader.clear();
    // a local socket connects or fails at once, unless charon's backlog is full
    m_socket.connectToServer(m_socketPath, QIODevice::ReadWrite);
    // One deadline spans every wait: with 500 ms and a state change after 200 ms, the next wait
    // gets at most 300 ms.
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (self && m_socket.state() == QLocalSocket::ConnectingState) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left <= std::chrono::milliseconds::zero())
            break;
        // Returns on the next state change or when left runs out; the loop then re-checks both.
        co_await qCoro(&m_socket, &QLocalSocket::stateChanged, left);
    }
    if (!self)
        throw ViciError(ViciError::Kind::Connection, "the VICI connection was destroyed");
    if (m_socket.state() == QLocalSocket::ConnectingState) {
        m_socket.abort();
        throw ViciError(ViciError::Kind::Timeout, "charon did not accept the VICI socket in time");
    }
    if (std::optional<ViciError> failure = openFailure(m_socket, m_socketPath)) {
        m_socket.abort();
        throw *failure;
    }
}

std::optional<ViciError> ViciConnection::probe(const QString &socketPath)
{
    QLocalSocket socket;
    socket.connectToServer(socketPath, QIODevice::ReadWrite);
    // still connecting: charon is there but busy, which opening proper will wait out
    if (socket.state() == QLocalSocket::ConnectingState)
        return std::nullopt;
    std::optional<ViciError> failure = openFailure(socket, socketPath);
    socket.abort();
    return failure;
}

void ViciConnection::close()
{
    shutDown("the VICI connection was closed");
}

void ViciConnection::shutDown(const std::string &why)
{
    m_closing = true;  // abort() reports disconnected: no second shut-down from there
    // The queue is taken before the abort, and requests are failed only after m_closing is reset.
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
    // Only an unknown command is an error here; a response reporting failure is returned as is.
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
    // Only a lone request is written now; a later one waits until dispatch pops the answered head
    // and calls sendHead.
    if (m_queue.size() == 1)
        sendHead();

    QPointer self(this);
    // A request already finished would never emit done again, so the wait is skipped.
    if (!pending->finished)
        co_await qCoro(pending.get(), &ViciPendingRequest::done, timeout);
    if (!pending->finished) {
        // After a timeout, if the connection still exists: a sent request fails the connection, an
        // unsent one is simply taken out of the queue.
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
    // Bytes for several segments or part of one may arrive together; the reader keeps the
    // remainder for the next readyRead.
    m_reader.append(m_socket.readAll());
    try {
        // Re-checked each round because eventReceived receivers may close or destroy the
        // connection during dispatch.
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
        // An answer must belong to a sent head and to its family: for example, an EventConfirm
        // while the head expects CommandResponse is a Protocol error.
        const bool commandAnswer
            = packet.type == ViciPacketType::CommandResponse || packet.type == ViciPacketType::CommandUnknown;
        if (m_queue.empty() || !m_queue.front()->sent
            || commandAnswer != (m_queue.front()->expected == ViciPacketType::CommandResponse))
            throw ViciError(ViciError::Kind::Protocol, "an answer from charon that no request asked for");
        // The next request is popped and sent before finish, so the queue is in order when the
        // waiter learns its result.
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
    // Ignores the disconnected signal raised by shutDown's own abort.
    if (m_closing)
        return;
    QPointer self(this);
    shutDown(why);
    // Failing the requests may destroy the connection, so closed is emitted only if it still
    // exists.
    if (self)
        emit closed();
}

#include "ViciConnection.moc"
