/*
 * Test doubles for the services the shell resolves, each logging its calls as prefixed lines into
 * one shared CallLog so a test can assert their exact order. RecordingCore owns the doubles
 * together with the container they are registered in. Tests set the doubles' public flags before
 * acting. Failing paths throw std::runtime_error inside coroutines, so the awaiting caller sees a
 * failed task. The state service's activation spends its time on the injected clock, so tests
 * advance that clock to finish it.
 */
#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>
#include <functional>
#include <memory>
#include <stdexcept>

#include "app/shell/services/ShellAuthServiceProtocol.h"
#include "core/account/StateServiceProtocol.h"
#include "foundation/clock/Clock.h"
#include "core/container/AppContext.h"
#include "core/gateway/GatewayServiceProtocol.h"
#include "core/notifications/PushNotificationService.h"
#include "core/remoteconfig/RemoteConfigService.h"
#include "core/update/AppUpdateService.h"
#include "core/update/SparkleUpdateService.h"
#include "tests/support/doubles/CallRecorder.h"
#include "tests/support/doubles/FakeAuthService.h"
#include "tests/support/doubles/FakeIPMonitoringService.h"
#include "tests/support/doubles/FakeVPNStateService.h"
#include "tests/support/doubles/RecordingTokenRefreshScheduler.h"
#include "tests/support/doubles/ScriptedStatisticsRepository.h"

// Every call the shell makes on the core, in order, as "service.operation" lines.
struct CallLog
{
    QStringList calls;
};

class RecordingAuthService final : public ShellAuthServiceProtocol, public CallRecorder
{
public:
    explicit RecordingAuthService(CallLog &log) : CallRecorder(log.calls, QStringLiteral("auth.")) {}

    bool isAuthorized() const override { return authorized; }
    void syncTokens() override { record(QStringLiteral("syncTokens")); }
    // Logs the URL first, so even a declined or failing one appears. Host "fails" throws inside
    // the task, host "auth" is accepted, and any other host is declined.
    QCoro::Task<bool> handleAuthCallback(QUrl url) override
    {
        record(QStringLiteral("handleAuthCallback ") + url.toString());
        if (url.host() == QLatin1String("fails"))
            throw std::runtime_error("exchange failed");
        co_return url.host() == QLatin1String("auth");
    }

    bool authorized = false;

};

class RecordingStateService final : public StateServiceProtocol, public CallRecorder
{
public:
    RecordingStateService(CallLog &log, Clock &clock) : CallRecorder(log.calls, QStringLiteral("state.")), m_clock(clock) {}

    std::optional<QString> currentIP() const override { return std::nullopt; }
    QString referralLink() const override { return {}; }
    bool twoFactorEnabled() const override { return false; }
    bool isTestUser() const override { return false; }
    QList<StateMember> storedMembers() const override { return {}; }

    QCoro::Task<> refreshState() override
    {
        record(QStringLiteral("refreshState"));
        co_return;
    }
    QCoro::Task<> refreshStateOnAppBecameActive() override
    {
        record(QStringLiteral("refreshStateOnAppBecameActive"));
        co_return;
    }
    // Like the real one, it takes 1.5 s on the clock and ends early when the service goes.
    QCoro::Task<> handleAppActivation() override
    {
        record(QStringLiteral("handleAppActivation"));
        // Checked after resuming, so a service destroyed during the wait records no done line.
        // AppManagerTest reads that done line as the end of activation.
        QPointer self(this);
        co_await m_clock.sleep(std::chrono::milliseconds(1500), this);
        if (self)
            record(QStringLiteral("handleAppActivation done"));
    }
    QCoro::Task<> refreshMyIPThrottledForTabNavigation() override
    {
        record(QStringLiteral("refreshMyIPThrottledForTabNavigation"));
        co_return;
    }

private:
    Clock &m_clock;
};

// Logs device tokens hex-encoded, so the bytes 0a ff log as "0aff". Its creation is logged by the
// container factory, not here.
class RecordingPushService final : public PushNotificationServiceProtocol, public CallRecorder
{
public:
    explicit RecordingPushService(CallLog &log) : CallRecorder(log.calls, QStringLiteral("push.")) {}
    void configure() override { record(QStringLiteral("configure")); }
    void handleDeviceToken(const QByteArray &token) override
    {
        record(QStringLiteral("handleDeviceToken ") + QString::fromLatin1(token.toHex()));
    }
    void handleDeviceTokenError(const QString &error) override
    {
        record(QStringLiteral("handleDeviceTokenError ") + error);
    }

};

// fetchAndActivate logs before it throws, so a failed fetch still shows in the order. getString
// reads the values the test filled in, and the other getters return fixed defaults.
class RecordingRemoteConfig final : public RemoteConfigServiceProtocol, public CallRecorder
{
public:
    explicit RecordingRemoteConfig(CallLog &log) : CallRecorder(log.calls, QStringLiteral("remoteConfig.")) {}
    QCoro::Task<> fetchAndActivate() override
    {
        record(QStringLiteral("fetchAndActivate"));
        if (fails)
            throw std::runtime_error("unreachable");
        co_return;
    }
    QString getString(const QString &key) const override { return values.value(key); }
    bool getBool(const QString &) const override { return false; }
    qint64 getInt(const QString &) const override { return 0; }
    double getDouble(const QString &) const override { return 0; }

    bool fails = false;
    // the published values by key
    QHash<QString, QString> values;

};

// fetchGateways logs, then either throws with the text AppManagerTest expects as its error or
// returns one gateway. Every other member is an empty stub.
class RecordingGatewayService final : public GatewayServiceProtocol, public CallRecorder
{
public:
    explicit RecordingGatewayService(CallLog &log) : CallRecorder(log.calls, QStringLiteral("gateways.")) {}

    QString baseURL() const override { return {}; }
    QList<GatewayModel> availableGateways() const override { return {}; }
    GatewayModel currentGateway() const override { return {}; }
    QString defaultGatewayURL() const override { return {}; }
    QCoro::Task<QList<GatewayModel>> fetchGateways() override
    {
        record(QStringLiteral("fetchGateways"));
        if (fails)
            throw std::runtime_error("no route to the gateway list");
        co_return QList<GatewayModel>{{QStringLiteral("gw1.varnhold.example")}};
    }
    void setCurrentGateway(const GatewayModel &) override {}
    void removeCurrentGatewayFromList() override {}
    QString optimalBaseUrl(const ServerObjectPtr &) const override { return {}; }

    bool fails = false;

};

class RecordingAppUpdateService final : public AppUpdateServiceProtocol, public CallRecorder
{
public:
    explicit RecordingAppUpdateService(CallLog &log) : CallRecorder(log.calls, QStringLiteral("appUpdate.")) {}
    QCoro::Task<UpdateCheckResult> checkForUpdates() override
    {
        record(QStringLiteral("checkForUpdates"));
        co_return checkResult;
    }
    QCoro::Task<> refreshRemoteConfigAndOpenUpdate() override
    {
        record(QStringLiteral("refreshRemoteConfigAndOpenUpdate"));
        co_return;
    }
    void openUpdate(const std::optional<QString> &downloadUrl) override
    {
        record(QStringLiteral("openUpdate ") + downloadUrl.value_or(QStringLiteral("<none>")));
    }

    UpdateCheckResult checkResult;
};

// An updater whose findings the test publishes, as the application's updater does.
class PublishingUpdater final : public SparkleUpdateServiceProtocol, public CallRecorder
{
public:
    explicit PublishingUpdater(CallLog &log) : CallRecorder(log.calls, QStringLiteral("updater.")) {}
    // Stores the info before emitting, so a slot that reads updateInfo() sees the new value.
    void publish(const SparkleUpdateInfo &info)
    {
        m_info = info;
        emit updateInfoChanged(m_info);
    }

    // Calls are only logged. The interval and the automatic flag are fixed, and their setters do
    // nothing.
    void checkForUpdates() override { record(QStringLiteral("checkForUpdates")); }
    void checkForUpdatesInBackground() override { record(QStringLiteral("checkForUpdatesInBackground")); }
    void installUpdate() override { record(QStringLiteral("installUpdate")); }
    bool automaticallyChecksForUpdates() const override { return false; }
    void setAutomaticallyChecksForUpdates(bool) override {}
    double updateCheckInterval() const override { return 3600; }
    void setUpdateCheckInterval(double) override {}
    SparkleUpdateInfo updateInfo() const override { return m_info; }

private:
    SparkleUpdateInfo m_info;
};

// The real container, off line (no service answers it), with a recording double under every key
// the shell resolves; the screens' builders find the rest of the core there.
struct RecordingCore
{
    explicit RecordingCore(Clock &clock);

    // Declared first so it is destroyed last, after the settings file and the platform layers
    // placed in it are no longer used.
    QTemporaryDir folder;
    // Declared before the doubles, which take references to its list in the initializer list, so
    // it already exists when they do.
    CallLog log;
    AppContext context;
    std::shared_ptr<RecordingAuthService> auth;
    std::shared_ptr<RecordingTokenRefreshScheduler> tokens;
    std::shared_ptr<RecordingStateService> state;
    std::shared_ptr<RecordingRemoteConfig> remoteConfig;
    std::shared_ptr<RecordingGatewayService> gateways;
    // Made in the constructor body after the core registrations, unlike the doubles built in the
    // initializer list.
    std::shared_ptr<class UserDefaultsStorageProtocol> settings;
    std::shared_ptr<FakeVPNStateService> vpnState;
    std::shared_ptr<FakeIPMonitoringService> ipMonitoring;
    std::shared_ptr<FakeAuthService> signedIn;
    std::shared_ptr<RecordingAppUpdateService> appUpdate;
    std::shared_ptr<PublishingUpdater> updater;
    // the statistics tab's week: an empty one at once, without the network
    std::shared_ptr<ScriptedStatisticsRepository> statistics;
    // runs when the push service is first resolved
    std::function<void()> onPushServiceBuilt;
};
