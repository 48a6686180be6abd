/*
 * Builds the test core. The recording doubles share one call log and clock, and the real core
 * registrations are made against a temporary folder. The shell's keys are then registered again
 * with the doubles. Each double is made once in the constructor and returned by its factory,
 * except two. The VPN connection service is made fresh on each resolve. The push service logs
 * push.built and calls onPushServiceBuilt whenever its factory runs.
 */
#include "RecordingServices.h"

#include <QJsonObject>
#include <QSettings>

#include "core/container/CoreRegistrations.h"
#include "core/settings/UserDefaultsStorage.h"
#include "tests/core/wiring/WiringFixture.h"
#include "tests/support/doubles/RecordingVPNConnectionService.h"

RecordingCore::RecordingCore(Clock &clock)
    : auth(std::make_shared<RecordingAuthService>(log))
    , tokens(std::make_shared<RecordingTokenRefreshScheduler>(log.calls, QStringLiteral("tokens.")))
    , state(std::make_shared<RecordingStateService>(log, clock))
    , remoteConfig(std::make_shared<RecordingRemoteConfig>(log))
    , gateways(std::make_shared<RecordingGatewayService>(log))
    , vpnState(std::make_shared<FakeVPNStateService>())
    , ipMonitoring(std::make_shared<FakeIPMonitoringService>())
    , signedIn(std::make_shared<FakeAuthService>())
    , appUpdate(std::make_shared<RecordingAppUpdateService>(log))
    , updater(std::make_shared<PublishingUpdater>(log))
    , statistics(std::make_shared<ScriptedStatisticsRepository>(clock))
{
    // The bundle information points the API at the local host and asks for the simulated VPN
    // backend. The platform layers keep their files in the temporary folder.
    registerCoreServices(context, testPlatformLayers(BundleInformation(QJsonObject{
        {QStringLiteral("API_GATEWAY_URL"), QStringLiteral("https://127.0.0.1:9")},
        {QStringLiteral("SYSTEM_VPN_BACKEND"), QStringLiteral("simulated")}}), folder.path()));
    // Real settings storage in an INI file inside the temporary folder, so tests read back what
    // the shell stores.
    settings = std::make_shared<UserDefaultsStorage>(
        std::make_unique<QSettings>(folder.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat));
    // These registrations come after registerCoreServices, so they take these keys over from the
    // core's own services.
    context.registerLazy<ShellAuthServiceProtocol>([this] { return auth; });
    context.registerLazy<TokenRefreshSchedulerProtocol>([this] { return tokens; });
    context.registerLazy<StateServiceProtocol>([this] { return state; });
    context.registerLazy<RemoteConfigServiceProtocol>([this] { return remoteConfig; });
    context.registerLazy<GatewayServiceProtocol>([this] { return gateways; });
    context.registerLazy<UserDefaultsStorageProtocol>([this] { return settings; });
    context.registerLazy<VPNStateServiceProtocol>([this] { return vpnState; });
    context.registerLazy<IPMonitoringServiceProtocol>([this] { return ipMonitoring; });
    context.registerLazy<AuthServiceProtocol>([this] { return signedIn; });
    context.registerLazy<AppUpdateServiceProtocol>([this] { return appUpdate; });
    // the shell registers its own updater over this one; its tests put this one back
    context.registerLazy<SparkleUpdateServiceProtocol>([this] { return updater; });
    context.registerLazy<VPNConnectionServiceProtocol>(
        [this] { return std::make_shared<RecordingVPNConnectionService>(log.calls, QStringLiteral("vpn.")); });
    context.registerLazy<StatisticsRepositoryProtocol>([this] { return statistics; });
    context.registerLazy<PushNotificationServiceProtocol>([this] {
        log.calls.append(QStringLiteral("push.built"));
        if (onPushServiceBuilt)
            onPushServiceBuilt();
        return std::make_shared<RecordingPushService>(log);
    });
}
