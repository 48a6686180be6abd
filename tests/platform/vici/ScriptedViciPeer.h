#pragma once

#include <QLocalServer>
#include <QLocalSocket>
#include <QObject>
#include <QSet>
#include <chrono>
#include <functional>

#include "platform/vici/ViciCodec.h"

// A stand-in for charon's VICI socket: answers commands from a script, streams list-sa, raises events.
class ScriptedViciPeer : public QObject
{
    Q_OBJECT
public:
    struct Reply
    {
        ViciMessage answer = ViciMessage().add("success", "yes");
        QList<ViciMessage> listSa;   // streamed as list-sa events before the answer
        QList<ViciMessage> log;      // streamed as control-log events before the answer, when registered
        std::chrono::milliseconds delay{0};
        bool unknown = false;        // answer "unknown command"
        bool silent = false;         // never answer
    };
    using Handler = std::function<Reply(const ViciMessage &request)>;

    explicit ScriptedViciPeer(QString path);
    ~ScriptedViciPeer() override;

    QString path() const { return m_path; }
    void listen();
    // Drops every client and stops listening, as a charon that went away.
    void stop();

    void on(const QByteArray &command, Handler handler) { m_handlers[command] = std::move(handler); }
    // Raises an event on every socket that registered it.
    void raise(const QByteArray &event, const ViciMessage &message);
    // Writes raw bytes to every client.
    void sendRaw(const QByteArray &bytes);

    // Requests by command name, in arrival order.
    QList<ViciMessage> requests(const QByteArray &command) const;
    QList<QByteArray> commandNames() const;
    int sockets() const { return m_sockets; }       // sockets opened so far
    int registrations(const QByteArray &event) const;
    bool overlapped() const { return m_overlapped; }  // a request arrived before the previous answer

signals:
    void requestReceived(const QByteArray &name);

private:
    struct Client;
    void accept();
    void read(Client *client);
    void answer(Client *client, const ViciPacket &request);

    QString m_path;
    QLocalServer m_server;
    QList<Client *> m_clients;
    QHash<QByteArray, Handler> m_handlers;
    QList<ViciPacket> m_received;
    QSet<QByteArray> m_knownEvents{"ike-updown", "child-updown", "ike-rekey", "child-rekey", "list-sa", "control-log"};
    int m_sockets = 0;
    bool m_overlapped = false;
};
