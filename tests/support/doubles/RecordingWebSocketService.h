#pragma once

#include <QStringList>
#include <functional>

#include "model/KeychainError.h"
#include "socket/WebSocketServiceProtocol.h"

// Names each connect and disconnect in `calls`, and in a log it shares with other doubles when given
// one; `onCall` looks at the world right then. A connect can be made to fail as the keychain does.
class RecordingWebSocketService final : public WebSocketServiceProtocol
{
public:
    RecordingWebSocketService() = default;
    // Each call also goes into `sharedLog` as `prefix` + its name, in order with the other doubles'.
    RecordingWebSocketService(QStringList &sharedLog, QString prefix)
        : m_sharedLog(&sharedLog), m_prefix(std::move(prefix))
    {
    }

    bool isConnected() const override { return false; }
    QCoro::Task<> connect() override
    {
        record(QStringLiteral("connect"));
        if (failConnect)
            throw KeychainError(KeychainError::readError, -25300);
        co_return;
    }
    void disconnect() override { record(QStringLiteral("disconnect")); }
    void receiveLogoutMessage() { emit logoutReceived(); }

    QStringList calls;
    std::function<void(const QString &call)> onCall;
    bool failConnect = false;

private:
    void record(const QString &call)
    {
        calls.append(call);
        if (m_sharedLog)
            m_sharedLog->append(m_prefix + call);
        if (onCall)
            onCall(call);
    }

    QStringList *m_sharedLog = nullptr;
    QString m_prefix;
};
