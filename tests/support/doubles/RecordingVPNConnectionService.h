#pragma once

#include <QList>
#include <QStringList>
#include <functional>

#include "vpn/VPNConnectionServiceProtocol.h"

// Names each call it gets ("disconnect", "reconnect", ...) in `calls`, and in a log it shares with
// other doubles when given one; otherwise does nothing. `onCall` looks at the world right then.
class RecordingVPNConnectionService final : public VPNConnectionServiceProtocol
{
public:
    RecordingVPNConnectionService() = default;
    // Each call also goes into `sharedLog` as `prefix` + its name, in order with the other doubles'.
    RecordingVPNConnectionService(QStringList &sharedLog, QString prefix)
        : m_sharedLog(&sharedLog), m_prefix(std::move(prefix))
    {
    }

    QCoro::Task<> connect(ServerObjectPtr, bool, LocationForConnect) override
    {
        record(QStringLiteral("connect"));
        co_return;
    }
    QCoro::Task<> prepareAutoConnectConfiguration(std::optional<QString>, AutoConnectOption) override
    {
        record(QStringLiteral("prepareAutoConnectConfiguration"));
        co_return;
    }
    QCoro::Task<> disconnect(DisconnectReason reason) override
    {
        disconnectReasons.append(reason);
        record(QStringLiteral("disconnect"));
        co_return;
    }
    QCoro::Task<> reconnect() override
    {
        record(QStringLiteral("reconnect"));
        co_return;
    }
    QCoro::Task<> pauseVPN(PauseMode) override
    {
        record(QStringLiteral("pauseVPN"));
        co_return;
    }
    QCoro::Task<> resumeVPN() override
    {
        record(QStringLiteral("resumeVPN"));
        co_return;
    }
    QCoro::Task<> cancelCurrentConnection() override
    {
        record(QStringLiteral("cancelCurrentConnection"));
        co_return;
    }
    QCoro::Task<> cancelConnection(bool) override
    {
        record(QStringLiteral("cancelConnection"));
        co_return;
    }
    void resetResuming() override { record(QStringLiteral("resetResuming")); }
    QCoro::Task<> checkAndResumePauseIfExpired() override
    {
        record(QStringLiteral("checkAndResumePauseIfExpired"));
        co_return;
    }

    QStringList calls;
    QList<DisconnectReason> disconnectReasons;
    std::function<void(const QString &call)> onCall;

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
