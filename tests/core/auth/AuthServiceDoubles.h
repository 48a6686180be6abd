#pragma once

#include <QStringList>
#include <QUrl>
#include <functional>

#include "socket/WebSocketServiceProtocol.h"
#include "tokens/TokenRefreshSchedulerProtocol.h"
#include "urlopener/UrlOpenerProtocol.h"
#include "vpn/VPNConnectionServiceProtocol.h"

// Records each disconnect into the shared step list; `onDisconnect` looks at the world right then.
class FakeVPNConnectionService final : public VPNConnectionServiceProtocol
{
public:
    explicit FakeVPNConnectionService(QStringList &steps) : m_steps(steps) {}

    QCoro::Task<> disconnect(DisconnectReason reason) override
    {
        m_steps.append(QStringLiteral("vpn disconnect"));
        reasons.append(reason);
        if (onDisconnect)
            onDisconnect();
        co_return;
    }
    QCoro::Task<> connect(ServerObjectPtr, bool, LocationForConnect) override { co_return; }
    QCoro::Task<> prepareAutoConnectConfiguration(std::optional<QString>, AutoConnectOption) override { co_return; }
    QCoro::Task<> reconnect() override { co_return; }
    QCoro::Task<> pauseVPN(PauseMode) override { co_return; }
    QCoro::Task<> resumeVPN() override { co_return; }
    QCoro::Task<> cancelCurrentConnection() override { co_return; }
    QCoro::Task<> cancelConnection(bool) override { co_return; }
    void resetResuming() override {}
    QCoro::Task<> checkAndResumePauseIfExpired() override { co_return; }

    QList<DisconnectReason> reasons;
    std::function<void()> onDisconnect;

private:
    QStringList &m_steps;
};

class FakeWebSocketService final : public WebSocketServiceProtocol
{
public:
    explicit FakeWebSocketService(QStringList &steps) : m_steps(steps) {}

    bool isConnected() const override { return false; }
    QCoro::Task<> connect() override { co_return; }
    void disconnect() override
    {
        m_steps.append(QStringLiteral("socket disconnect"));
        ++disconnects;
        if (onDisconnect)
            onDisconnect();
    }
    void receiveLogoutMessage() { emit logoutReceived(); }

    int disconnects = 0;
    std::function<void()> onDisconnect;

private:
    QStringList &m_steps;
};

class FakeUrlOpener final : public UrlOpenerProtocol
{
public:
    bool openUrl(const QUrl &url) override
    {
        opened.append(url);
        return true;
    }
    QList<QUrl> opened;
};

class FakeRefreshScheduler final : public TokenRefreshSchedulerProtocol
{
public:
    QCoro::Task<> checkAndScheduleRefresh() override
    {
        ++checks;
        co_return;
    }
    QCoro::Task<bool> checkAndScheduleRefreshIfNeeded() override
    {
        ++checks;
        co_return false;
    }
    void cancelScheduledRefresh() override {}

    int checks = 0;
};
