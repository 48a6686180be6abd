#pragma once

#include <QLocalServer>
#include <QObject>
#include <QString>
#include <chrono>

#include "app/shell/InstanceMessage.h"

class QLocalSocket;

// One running instance per user: the first launch listens on a local socket in the runtime
// folder, a later one hands its message over and ends. Only the same user may connect, a
// message is bounded in size, and only URLs of the application's own scheme are passed on.
class SingleInstance : public QObject
{
    Q_OBJECT
public:
    static constexpr qsizetype kMaximumMessageSize = 16 * 1024;
    static constexpr std::chrono::milliseconds kReadTimeout{3000};

    // `socketPath` defaults to "varnhold.socket" in the user's runtime folder.
    explicit SingleInstance(QString socketPath = defaultSocketPath(), QObject *parent = nullptr);

    static QString defaultSocketPath();
    const QString &socketPath() const { return m_socketPath; }

    // True when this process is now the running instance. A socket file nobody answers on is
    // stale and replaced.
    bool listen();

    enum class HandOver { NoneRunning, HandedOver, Failed };
    // Hands `message` to the running instance, if one answers; with no message the instance only
    // learns of a later launch it ignores. Needs no application object or event loop, so a later
    // launch can end before it touches the display.
    static HandOver handOver(const QString &socketPath, const std::optional<InstanceMessage> &message);

    // Keeps the URLs of our own scheme; none when URLs were given but none of them is ours.
    static std::optional<InstanceMessage> acceptable(InstanceMessage message);

signals:
    // A later launch: no URLs means the user opened the application again.
    void messageReceived(const InstanceMessage &message);

private:
    void accept(QLocalSocket *socket);
    void finish(QLocalSocket *socket);

    QString m_socketPath;
    QLocalServer m_server;
};
