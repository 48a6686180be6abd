/*
 * Registers the application's core services in the container: real settings storage and a remote
 * configuration client, and for the rest classes whose methods return empty, false or nothing and
 * whose tasks finish at once. Each registration hands the container a factory that builds a new
 * shared object. The remote configuration factory builds its client and service together and hands
 * out the service through a pointer that also owns the client.
 */
#include "UnwiredCoreServices.h"

#include <QSettings>
#include <QStandardPaths>
#include <stdexcept>

#include "account/StateServiceProtocol.h"
#include "container/AppContext.h"
#include "gateway/GatewayServiceProtocol.h"
#include "hosted/HostedRemoteConfig.h"
#include "links/BundleInformation.h"
#include "notifications/PushNotificationService.h"
#include "remoteconfig/RemoteConfigClientOptions.h"
#include "remoteconfig/RemoteConfigService.h"
#include "settings/UserDefaultsStorage.h"
#include "shell/services/ShellAuthServiceProtocol.h"
#include "shell/ShellLog.h"
#include "tokens/TokenRefreshSchedulerProtocol.h"
#include "vpn/VPNConnectionServiceProtocol.h"

namespace {
class UnwiredAuthService final : public ShellAuthServiceProtocol
{
public:
    bool isAuthorized() const override { return false; }
    void syncTokens() override {}
    QCoro::Task<bool> handleAuthCallback(QUrl url) override
    {
        // Logs the callback without its query part, then reports the URL as not handled.
        qCWarning(lcShell) << "no auth service yet to take" << url.toString(QUrl::RemoveQuery);
        co_return false;
    }
};

class UnwiredStateService final : public StateServiceProtocol
{
public:
    std::optional<QString> currentIP() const override { return std::nullopt; }
    QString referralLink() const override { return {}; }
    bool twoFactorEnabled() const override { return false; }
    bool isTestUser() const override { return false; }
    QList<StateMember> storedMembers() const override { return {}; }
    // co_return turns each of these into a coroutine with an empty body, so awaiting it resumes
    // with no work done.
    QCoro::Task<> refreshState() override { co_return; }
    QCoro::Task<> refreshStateOnAppBecameActive() override { co_return; }
    QCoro::Task<> handleAppActivation() override { co_return; }
    QCoro::Task<> refreshMyIPThrottledForTabNavigation() override { co_return; }
};

class UnwiredConnectionService final : public VPNConnectionServiceProtocol
{
public:
    QCoro::Task<> connect(ServerObjectPtr, bool, LocationForConnect) override { co_return; }
    QCoro::Task<> prepareAutoConnectConfiguration(std::optional<QString>, AutoConnectOption) override { co_return; }
    QCoro::Task<> disconnect(DisconnectReason) override { co_return; }
    QCoro::Task<> reconnect() override { co_return; }
    QCoro::Task<> pauseVPN(PauseMode) override { co_return; }
    QCoro::Task<> resumeVPN() override { co_return; }
    QCoro::Task<> cancelCurrentConnection() override { co_return; }
    QCoro::Task<> cancelConnection(bool) override { co_return; }
    void resetResuming() override {}
    QCoro::Task<> checkAndResumePauseIfExpired() override { co_return; }
};

class UnwiredPushService final : public PushNotificationServiceProtocol
{
public:
    void configure() override {}
    void handleDeviceToken(const QByteArray &) override {}
    void handleDeviceTokenError(const QString &) override {}
};

class UnwiredTokenRefreshScheduler final : public TokenRefreshSchedulerProtocol
{
public:
    QCoro::Task<> checkAndScheduleRefresh() override { co_return; }
    QCoro::Task<bool> checkAndScheduleRefreshIfNeeded() override { co_return false; }
    void cancelScheduledRefresh() override {}
};

class UnwiredGatewayService final : public GatewayServiceProtocol
{
public:
    QString baseURL() const override { return defaultGatewayURL(); }
    QList<GatewayModel> availableGateways() const override { return {}; }
    GatewayModel currentGateway() const override { return {}; }
    QString defaultGatewayURL() const override
    {
        // An absent API_GATEWAY_URL key gives an empty string, which baseURL and optimalBaseUrl
        // pass on unchanged.
        return BundleInformation::current().text(QStringLiteral("API_GATEWAY_URL")).value_or(QString());
    }
    QCoro::Task<QList<GatewayModel>> fetchGateways() override
    {
        // Because of the co_return below, this is a coroutine: the error is raised inside the task
        // and surfaces where the task is awaited, not at the call.
        throw std::runtime_error("the gateway service is not wired yet");
        co_return {};
    }
    void setCurrentGateway(const GatewayModel &) override {}
    void removeCurrentGatewayFromList() override {}
    QString optimalBaseUrl(const ServerObjectPtr &) const override { return baseURL(); }
};

// The hosted client lives exactly as long as the service that reads it.
struct RemoteConfigParts
{
    // Member order matters: hosted is declared before service, so it exists when service is built
    // from it and outlives service on destruction.
    explicit RemoteConfigParts(HostedRemoteConfig::Options options)
        : hosted(std::move(options))
        , service(hosted, BundleInformation::current().appVersion())
    {
    }
    HostedRemoteConfig hosted;
    RemoteConfigService service;
};

std::shared_ptr<RemoteConfigServiceProtocol> makeRemoteConfig()
{
    // The options come from the bundle information and from the cache folder given by the
    // platform's standard paths.
    auto parts = std::make_shared<RemoteConfigParts>(remoteConfigClientOptions(
        BundleInformation::current(), QStandardPaths::writableLocation(QStandardPaths::CacheLocation)));
    // The aliasing constructor points at the service but shares ownership of the whole struct, so
    // the client is freed only when the last holder of the service lets go.
    return std::shared_ptr<RemoteConfigServiceProtocol>(parts, &parts->service);
}
} // namespace

void registerUnwiredCoreServices(AppContext &context)
{
    context.registerLazy<UserDefaultsStorageProtocol>(
        [] { return std::make_shared<UserDefaultsStorage>(std::make_unique<QSettings>()); });
    context.registerLazy<RemoteConfigServiceProtocol>(&makeRemoteConfig);
    context.registerLazy<GatewayServiceProtocol>([] { return std::make_shared<UnwiredGatewayService>(); });
    context.registerLazy<TokenRefreshSchedulerProtocol>([] { return std::make_shared<UnwiredTokenRefreshScheduler>(); });
    context.registerLazy<ShellAuthServiceProtocol>([] { return std::make_shared<UnwiredAuthService>(); });
    context.registerLazy<StateServiceProtocol>([] { return std::make_shared<UnwiredStateService>(); });
    context.registerLazy<VPNConnectionServiceProtocol>([] { return std::make_shared<UnwiredConnectionService>(); });
    context.registerLazy<PushNotificationServiceProtocol>([] { return std::make_shared<UnwiredPushService>(); });
}
