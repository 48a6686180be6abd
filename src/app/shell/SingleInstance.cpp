/*
 * Keeps one instance per socket path. listen first tries to hand over to an instance that already
 * answers; only when none does it removes a stale socket file and listens. A later launch calls
 * handOver, which writes its message over a raw Unix socket and ends it by closing. On the
 * listening side each connection is checked for the same user, buffered up to kMaximumMessageSize
 * within kReadTimeout, and decoded when the peer disconnects; URLs of other schemes are filtered
 * out before messageReceived is emitted.
 */
#include "app/shell/SingleInstance.h"

#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QLoggingCategory>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTimer>
#include <cerrno>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include "app/shell/ShellLog.h"
#include "core/json/JsonReader.h"

namespace {
// In milliseconds; the send timeout takes it as whole seconds, so 1000 gives 1 s.
constexpr int kConnectTimeout = 1000;
// The buffer and the refusal live as properties on each socket, so no table of connections is
// kept.
const char kBufferProperty[] = "varnholdMessage";
const char kRefusedProperty[] = "varnholdRefused";

// Marked first, so a later finish for this socket ignores whatever was buffered.
void refuse(QLocalSocket *socket)
{
    socket->setProperty(kRefusedProperty, true);
    socket->abort();
    socket->deleteLater();
}

// The peer's user id comes from SO_PEERCRED and is compared with this process's real user id; when
// it cannot be read, the peer counts as another user.
bool isSameUser(const QLocalSocket &socket)
{
    ucred credentials{};
    socklen_t length = sizeof credentials;
    if (getsockopt(int(socket.socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0)
        return false;
    return credentials.uid == getuid();
}
} // namespace

SingleInstance::SingleInstance(QString socketPath, QObject *parent)
    : QObject(parent)
    , m_socketPath(std::move(socketPath))
{
    // Limits the socket file to this user, on top of the per-connection check.
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&m_server, &QLocalServer::newConnection, this, [this] {
        // Takes every pending connection, since one signal can stand for several.
        while (QLocalSocket *socket = m_server.nextPendingConnection())
            accept(socket);
    });
}

QString SingleInstance::defaultSocketPath()
{
    // The runtime location follows XDG_RUNTIME_DIR, which RuntimeFolder sets when the session gave
    // none.
    return QDir(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation))
        .filePath(QStringLiteral("varnhold.socket"));
}

// Returns false when another instance answered the probe, and true when this process is now the
// instance, even when listening failed. The probe sends an empty body, which the running
// instance's finish ignores.
bool SingleInstance::listen()
{
    // Listening with access options replaces the socket file, so ask first whether someone answers.
    if (handOver(m_socketPath, std::nullopt) == HandOver::HandedOver)
        return false;
    // Reached when no one took the handover, whether none runs or the attempt failed.
    if (QFile::exists(m_socketPath)) {
        qCInfo(lcShell) << "replacing the stale socket" << m_socketPath;
        QLocalServer::removeServer(m_socketPath);
    }
    if (!m_server.listen(m_socketPath))
        qCWarning(lcShell) << "cannot listen on" << m_socketPath << m_server.errorString();  // run on alone
    return true;
}

SingleInstance::HandOver SingleInstance::handOver(const QString &socketPath,
                                                   const std::optional<InstanceMessage> &message)
{
    const QByteArray path = QFile::encodeName(socketPath);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // sun_path needs room for the terminating zero, which the zeroed address supplies; a path as
    // long as sun_path or longer is refused.
    if (size_t(path.size()) >= sizeof address.sun_path)
        return HandOver::NoneRunning;  // no socket can be made there either
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket < 0)
        return HandOver::Failed;
    // Closes on every return path, and the close is what marks the end of the message for the
    // peer.
    const auto closing = qScopeGuard([socket] { ::close(socket); });
    // bounds the connect too, which waits while the instance's backlog is full
    const timeval limit{kConnectTimeout / 1000, 0};
    ::setsockopt(socket, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
    // No file (ENOENT) or a file with no listener (ECONNREFUSED) means none runs; a timeout or any
    // other error is a failure.
    if (::connect(socket, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0)
        return errno == ECONNREFUSED || errno == ENOENT ? HandOver::NoneRunning : HandOver::Failed;
    // the instance reads the message up to the end of the stream, which the close marks
    const QByteArray body = message ? message->encode() : QByteArray();
    // Loops over partial sends and retries an interrupted one; MSG_NOSIGNAL turns a closed peer
    // into an error instead of SIGPIPE.
    for (qsizetype sent = 0; sent < body.size();) {
        const ssize_t written = ::send(socket, body.constData() + sent, size_t(body.size() - sent), MSG_NOSIGNAL);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return HandOver::Failed;
        sent += written;
    }
    return HandOver::HandedOver;
}

// Drops invalid URLs and URLs whose scheme is not "varnhold", in any letter case. The whole
// message is refused only when it had URLs and none are left: one http URL and one varnhold URL
// keeps the varnhold one, while a message without URLs passes as a reopen.
std::optional<InstanceMessage> SingleInstance::acceptable(InstanceMessage message)
{
    const bool hadUrls = !message.urls.isEmpty();
    message.urls.removeIf([](const QUrl &url) {
        return !url.isValid() || url.scheme().compare(QLatin1String("varnhold"), Qt::CaseInsensitive) != 0;
    });
    if (hadUrls && message.urls.isEmpty())
        return std::nullopt;
    return message;
}

void SingleInstance::accept(QLocalSocket *socket)
{
    // Parented here, so a socket still open goes when this object does.
    socket->setParent(this);
    if (!isSameUser(*socket)) {
        qCWarning(lcShell) << "refused a connection from another user";
        refuse(socket);
        return;
    }
    // a peer that never finishes its message is dropped
    QTimer::singleShot(kReadTimeout, socket, [socket] { refuse(socket); });
    connect(socket, &QLocalSocket::readyRead, this, [socket] {
        // Chunks add up across readyRead signals, and the limit is checked on each, so an
        // oversized stream is cut as soon as it crosses kMaximumMessageSize.
        QByteArray buffer = socket->property(kBufferProperty).toByteArray() + socket->readAll();
        if (buffer.size() > kMaximumMessageSize) {
            qCWarning(lcShell) << "dropped an oversized message from a later launch";
            refuse(socket);
            return;
        }
        socket->setProperty(kBufferProperty, buffer);
    });
    // The stream's end marks the message's end, so decoding waits for the disconnect.
    connect(socket, &QLocalSocket::disconnected, this, [this, socket] { finish(socket); });
}

void SingleInstance::finish(QLocalSocket *socket)
{
    // Queued first, so every return path frees the socket; it stays usable until control returns
    // to the event loop.
    socket->deleteLater();
    if (socket->property(kRefusedProperty).toBool())
        return;
    // readAll picks up bytes that arrived with the disconnect and raised no readyRead of their
    // own.
    const QByteArray buffer = socket->property(kBufferProperty).toByteArray() + socket->readAll();
    // An empty buffer is listen's probe and is ignored.
    if (buffer.isEmpty() || buffer.size() > kMaximumMessageSize)
        return;
    try {
        // decode throws DecodingError on a malformed body, which the catch below logs and drops.
        if (const auto message = acceptable(InstanceMessage::decode(buffer)))
            emit messageReceived(*message);
        else
            qCInfo(lcShell) << "ignored URLs of another scheme from a later launch";
    } catch (const DecodingError &error) {
        qCWarning(lcShell) << "dropped a malformed message from a later launch:" << error.what();
    }
}
