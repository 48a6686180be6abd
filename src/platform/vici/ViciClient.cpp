/*
 * Wraps charon's VICI socket for coroutine callers. One long-lived ViciConnection, opened by
 * connectOnce, carries the registered events and the short commands. After start, ensureConnected
 * retries it on a single-shot timer after a failure, and connectionLost schedules a retry after a
 * drop. The other commands each open a ViciConnection of their own inside the coroutine, and it
 * closes when the coroutine returns. m_connecting and connectAttemptEnded let callers that arrive
 * at the same time share one opening attempt, and a QPointer guards each resume against the client
 * having been destroyed meanwhile.
 */
#include "platform/vici/ViciClient.h"

#include <QPointer>
#include <qcorosignal.h>

#include "platform/log/PlatformLog.h"
#include "platform/vici/ViciConnection.h"
#include "platform/vici/ViciError.h"

ViciMessage checkedAnswer(const QByteArray &command, ViciMessage answer)
{
    // Only an explicit "no" throws; an answer without a success key passes through. With errmsg
    // "unknown SA", a refused "terminate" throws "terminate failed: unknown SA"; without an
    // errmsg, just "terminate failed".
    if (answer.value("success") == "no") {
        const QByteArray reason = answer.value("errmsg");
        throw ViciError(ViciError::Kind::Refused,
                        command.toStdString() + " failed" + (reason.isEmpty() ? "" : ": " + reason.toStdString()));
    }
    return answer;
}

ViciClient::ViciClient(QString socketPath, QList<QByteArray> events, Options options, QObject *parent)
    : QObject(parent), m_socketPath(std::move(socketPath)), m_events(std::move(events)), m_options(options)
{
    m_reconnect.setSingleShot(true);
    connect(&m_reconnect, &QTimer::timeout, this, [this] { ensureConnected(); });
}

ViciClient::~ViciClient() = default;

void ViciClient::start()
{
    // The exchange makes start one-shot: a second call sees true and returns without a second
    // attempt.
    if (std::exchange(m_started, true))
        return;
    ensureConnected();
}

QCoro::Task<> ViciClient::ensureConnected()
{
    // Taken before the first await because the client may be deleted while connectOnce is
    // suspended; after that, no member may be touched.
    QPointer self(this);
    try {
        co_await connectOnce();
    } catch (const std::exception &error) {
        if (!self)
            co_return;
        qCDebug(lcPlatform) << "VICI:" << error.what();
        // Armed only when no connection came up meanwhile and no retry is pending, so failures
        // that overlap lead to a single retry.
        if (m_started && !m_connected && !m_reconnect.isActive())
            m_reconnect.start(m_options.reconnectInterval);
        emit connectFailed();
    }
}

QCoro::Task<> ViciClient::connectOnce()
{
    QPointer self(this);
    if (m_connected)
        co_return;
    if (m_connecting) {
        // another caller is opening it: share its outcome
        co_await qCoro(this, &ViciClient::connectAttemptEnded, m_options.commandTimeout);
        if (!self || !m_connected)
            throw ViciError(ViciError::Kind::Connection, "the VICI socket is not open");
        co_return;
    }
    m_connecting = true;
    m_reconnect.stop();
    auto connection = std::make_unique<ViciConnection>(m_socketPath);
    ViciConnection *raw = connection.get();
    m_connection = std::move(connection);
    try {
        co_await raw->open(m_options.commandTimeout);
        for (const QByteArray &event : std::as_const(m_events)) {
            // Stops registering once the client is gone or the connection it opened is no longer
            // the current one.
            if (!self || m_connection.get() != raw)
                break;
            co_await raw->registerEvent(event, m_options.commandTimeout);
        }
    } catch (...) {
        // On failure: if the client still exists, m_connecting is cleared, the half-open
        // connection is dropped if it is still the current one, and waiters are woken to find
        // m_connected false; the error then goes on to this caller.
        if (self) {
            m_connecting = false;
            if (m_connection.get() == raw)
                m_connection.reset();
            emit connectAttemptEnded(QPrivateSignal());
        }
        throw;
    }
    if (!self)
        throw ViciError(ViciError::Kind::Connection, "the VICI client was destroyed");
    m_connecting = false;
    m_connected = true;
    // Events are forwarded and losses noticed only from here, after every registration succeeded.
    // Waiting callers are woken before connected() is announced.
    connect(raw, &ViciConnection::eventReceived, this, &ViciClient::eventReceived);
    connect(raw, &ViciConnection::closed, this, &ViciClient::connectionLost);
    emit connectAttemptEnded(QPrivateSignal());
    emit connected();
}

void ViciClient::connectionLost()
{
    m_connected = false;
    // the socket's own signal is still on the stack: delete it later
    if (m_connection)
        m_connection.release()->deleteLater();
    emit disconnected();
    if (m_started)
        m_reconnect.start(m_options.reconnectInterval);
}

QCoro::Task<ViciMessage> ViciClient::command(QByteArray name, ViciMessage request)
{
    QPointer self(this);
    co_await connectOnce();
    // Rechecked after the await: the client may be gone, or the connection lost between its
    // opening and this point.
    if (!self || !m_connection)
        throw ViciError(ViciError::Kind::Connection, "the VICI socket is not open");
    ViciMessage answer = co_await m_connection->command(name, std::move(request), m_options.commandTimeout);
    co_return checkedAnswer(name, std::move(answer));
}

QCoro::Task<ViciMessage> ViciClient::commandOnOwnConnection(QByteArray name, ViciMessage request,
                                                            std::chrono::milliseconds timeout)
{
    // The connection lives in this coroutine's frame and closes when it ends, by return or by
    // throw. Opening uses the short commandTimeout; only the answer waits up to `timeout`.
    ViciConnection connection(m_socketPath);
    co_await connection.open(m_options.commandTimeout);
    ViciMessage answer = co_await connection.command(name, std::move(request), timeout);
    co_return checkedAnswer(name, std::move(answer));
}

QCoro::Task<ViciClient::LoggedAnswer> ViciClient::commandWithLog(QByteArray name, ViciMessage request,
                                                                  std::chrono::milliseconds timeout)
{
    // control-log goes only to the socket that issued the command, and only when it registered for it
    ViciConnection connection(m_socketPath);
    co_await connection.open(m_options.commandTimeout);
    LoggedAnswer logged;
    // The connection is the handler's context, so the handler is disconnected when the connection
    // is destroyed at the end of this coroutine.
    QObject::connect(&connection, &ViciConnection::eventReceived, &connection,
                     [&logged](const QByteArray &event, const ViciMessage &message) {
                         if (event == "control-log")
                             logged.log.append(message);
                     });
    // Registered before the command is sent, so the log lines charon streams while it works on the
    // command are collected.
    co_await connection.registerEvent("control-log", m_options.commandTimeout);
    logged.answer = co_await connection.command(name, std::move(request), timeout);
    co_return logged;
}

QCoro::Task<QList<ViciMessage>> ViciClient::listSas(ViciMessage filter)
{
    return list("list-sas", "list-sa", std::move(filter));
}

QCoro::Task<QList<ViciMessage>> ViciClient::list(QByteArray command, QByteArray event, ViciMessage filter)
{
    // listing events go only to the socket that asked, so a socket of its own collects exactly these
    ViciConnection connection(m_socketPath);
    co_await connection.open(m_options.commandTimeout);
    QList<ViciMessage> listed;
    QObject::connect(&connection, &ViciConnection::eventReceived, &connection,
                     [&listed, event](const QByteArray &name, const ViciMessage &message) {
                         if (name == event)
                             listed.append(message);
                     });
    // Registered before the command, so the listing events for it land in `listed`; the result
    // holds what arrived by the time the answer came.
    co_await connection.registerEvent(event, m_options.commandTimeout);
    ViciMessage answer = co_await connection.command(command, std::move(filter), m_options.commandTimeout);
    // The answer is checked only so that a "no" throws; its content is discarded.
    checkedAnswer(command, std::move(answer));
    co_return listed;
}
