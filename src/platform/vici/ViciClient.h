#pragma once

#include <QObject>
#include <QTimer>
#include <chrono>
#include <memory>

#include <qcorotask.h>

#include "platform/vici/ViciMessage.h"

class ViciConnection;

// charon's control socket: one connection that carries the registered events and short commands
// (reopened after charon restarts), and connections of their own for commands that block for long.
class ViciClient : public QObject
{
    Q_OBJECT
public:
    struct Options
    {
        std::chrono::milliseconds commandTimeout{10000};     // short commands and opening a socket
        std::chrono::milliseconds reconnectInterval{1000};   // between attempts to reopen the event socket
    };

    ViciClient(QString socketPath, QList<QByteArray> events, Options options, QObject *parent = nullptr);
    ~ViciClient() override;

    // Opens the event connection and keeps it open from now on.
    void start();
    bool isConnected() const { return m_connected; }

    // One command on the shared connection (opened first when it is down). Throws ViciError; Refused
    // with charon's message when it answers success "no".
    QCoro::Task<ViciMessage> command(QByteArray name, ViciMessage request);
    // One command on a connection of its own that waits up to `timeout` for the answer; throws as command.
    QCoro::Task<ViciMessage> commandOnOwnConnection(QByteArray name, ViciMessage request,
                                                    std::chrono::milliseconds timeout);
    // charon's answer, unjudged, with the log lines it streamed while it worked on the command.
    struct LoggedAnswer
    {
        ViciMessage answer;
        QList<ViciMessage> log;  // control-log messages: group, level, msg
    };
    // As commandOnOwnConnection, with charon's log of the command (a failed initiate's log tells why);
    // a "success" of "no" is returned, not thrown. Throws ViciError for the socket.
    QCoro::Task<LoggedAnswer> commandWithLog(QByteArray name, ViciMessage request, std::chrono::milliseconds timeout);
    // The IKE SAs as list-sas streams them (one message per SA, named by its connection). Throws ViciError.
    QCoro::Task<QList<ViciMessage>> listSas(ViciMessage filter = {});
    // What a listing command streams as `event` (list-certs as list-cert, list-conns as list-conn...).
    QCoro::Task<QList<ViciMessage>> list(QByteArray command, QByteArray event, ViciMessage filter = {});

signals:
    // The event connection opened and every event is registered (also after a reconnection).
    void connected();
    // The event connection went away; reconnection attempts follow.
    void disconnected();
    // An attempt to open the event connection failed; the next follows after the reconnection interval.
    void connectFailed();
    void eventReceived(const QByteArray &name, const ViciMessage &message);
    // Lets callers that arrive while the socket is being opened share that attempt.
    void connectAttemptEnded(QPrivateSignal);

private:
    QCoro::Task<> ensureConnected();
    QCoro::Task<> connectOnce();
    void connectionLost();

    QString m_socketPath;
    QList<QByteArray> m_events;
    Options m_options;
    std::unique_ptr<ViciConnection> m_connection;
    QTimer m_reconnect;
    bool m_started = false;
    bool m_connected = false;
    bool m_connecting = false;
};

// Throws ViciError (Refused) with charon's errmsg when the answer reads success "no".
ViciMessage checkedAnswer(const QByteArray &command, ViciMessage answer);
