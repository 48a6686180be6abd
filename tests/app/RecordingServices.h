#pragma once

#include <QByteArray>
#include <QList>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>
#include <functional>
#include <memory>
#include <stdexcept>

#include "account/StateServiceProtocol.h"
#include "clock/Clock.h"
#include "container/AppContext.h"
#include "doubles/RecordingTokenRefreshScheduler.h"
#include "gateway/GatewayServiceProtocol.h"
#include "notifications/PushNotificationService.h"
#include "remoteconfig/RemoteConfigService.h"
#include "shell/services/ShellAuthServiceProtocol.h"

// Every call the shell makes on the core, in order, as "service.operation" lines.
struct CallLog
{
    QStringList calls;
    void add(const QString &call) { calls.append(call); }
};

class RecordingAuthService final : public ShellAuthServiceProtocol
{
public:
    explicit RecordingAuthService(CallLog &log) : m_log(log) {}

    bool isAuthorized() const override { return authorized; }
    void syncTokens() override { m_log.add(QStringLiteral("auth.syncTokens")); }
    QCoro::Task<bool> handleAuthCallback(QUrl url) override
    {
        m_log.add(QStringLiteral("auth.handleAuthCallback ") + url.toString());
        if (url.host() == QLatin1String("fails"))
            throw std::runtime_error("exchange failed");
        co_return url.host() == QLatin1String("auth");
    }

    bool authorized = false;

private:
    CallLog &m_log;
};

class RecordingStateService final : public StateServiceProtocol
{
public:
    RecordingStateService(CallLog &log, Clock &clock) : m_log(log), m_clock(clock) {}

    std::optional<QString> currentIP() const override { return std::nullopt; }
    QString referralLink() const override { return {}; }
    bool twoFactorEnabled() const override { return false; }
    bool isTestUser() const override { return false; }
    QList<StateMember> storedMembers() const override { return {}; }

    QCoro::Task<> refreshState() override
    {
        m_log.add(QStringLiteral("state.refreshState"));
        co_return;
    }
    QCoro::Task<> refreshStateOnAppBecameActive() override
    {
        m_log.add(QStringLiteral("state.refreshStateOnAppBecameActive"));
        co_return;
    }
    // Like the real one, it takes 1.5 s on the clock.
    QCoro::Task<> handleAppActivation() override
    {
        m_log.add(QStringLiteral("state.handleAppActivation"));
        co_await m_clock.sleep(std::chrono::milliseconds(1500));
        m_log.add(QStringLiteral("state.handleAppActivation done"));
    }
    QCoro::Task<> refreshMyIPThrottledForTabNavigation() override
    {
        m_log.add(QStringLiteral("state.refreshMyIPThrottledForTabNavigation"));
        co_return;
    }

private:
    CallLog &m_log;
    Clock &m_clock;
};

class RecordingPushService final : public PushNotificationServiceProtocol
{
public:
    explicit RecordingPushService(CallLog &log) : m_log(log) {}
    void configure() override { m_log.add(QStringLiteral("push.configure")); }
    void handleDeviceToken(const QByteArray &token) override
    {
        m_log.add(QStringLiteral("push.handleDeviceToken ") + QString::fromLatin1(token.toHex()));
    }
    void handleDeviceTokenError(const QString &error) override
    {
        m_log.add(QStringLiteral("push.handleDeviceTokenError ") + error);
    }

private:
    CallLog &m_log;
};

class RecordingRemoteConfig final : public RemoteConfigServiceProtocol
{
public:
    explicit RecordingRemoteConfig(CallLog &log) : m_log(log) {}
    QCoro::Task<> fetchAndActivate() override
    {
        m_log.add(QStringLiteral("remoteConfig.fetchAndActivate"));
        if (fails)
            throw std::runtime_error("unreachable");
        co_return;
    }
    QString getString(const QString &) const override { return {}; }
    bool getBool(const QString &) const override { return false; }
    qint64 getInt(const QString &) const override { return 0; }
    double getDouble(const QString &) const override { return 0; }

    bool fails = false;

private:
    CallLog &m_log;
};

class RecordingGatewayService final : public GatewayServiceProtocol
{
public:
    explicit RecordingGatewayService(CallLog &log) : m_log(log) {}

    QString baseURL() const override { return {}; }
    QList<GatewayModel> availableGateways() const override { return {}; }
    GatewayModel currentGateway() const override { return {}; }
    QString defaultGatewayURL() const override { return {}; }
    QCoro::Task<QList<GatewayModel>> fetchGateways() override
    {
        m_log.add(QStringLiteral("gateways.fetchGateways"));
        if (fails)
            throw std::runtime_error("no route to the gateway list");
        co_return QList<GatewayModel>{{QStringLiteral("gw1.varnhold.example")}};
    }
    void setCurrentGateway(const GatewayModel &) override {}
    void removeCurrentGatewayFromList() override {}
    QString optimalBaseUrl(const ServerObjectPtr &) const override { return {}; }

    bool fails = false;

private:
    CallLog &m_log;
};

// A container with a recording double under every key the shell resolves.
struct RecordingCore
{
    explicit RecordingCore(Clock &clock);

    QTemporaryDir folder;
    CallLog log;
    AppContext context;
    std::shared_ptr<RecordingAuthService> auth;
    std::shared_ptr<RecordingTokenRefreshScheduler> tokens;
    std::shared_ptr<RecordingStateService> state;
    std::shared_ptr<RecordingRemoteConfig> remoteConfig;
    std::shared_ptr<RecordingGatewayService> gateways;
    std::shared_ptr<class UserDefaultsStorageProtocol> settings;
    // runs when the push service is first resolved
    std::function<void()> onPushServiceBuilt;
};
