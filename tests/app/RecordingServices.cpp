#include "RecordingServices.h"

#include <QSettings>

#include "core/settings/UserDefaultsStorage.h"
#include "tests/support/doubles/RecordingVPNConnectionService.h"

RecordingCore::RecordingCore(Clock &clock)
    : auth(std::make_shared<RecordingAuthService>(log))
    , tokens(std::make_shared<RecordingTokenRefreshScheduler>(log.calls, QStringLiteral("tokens.")))
    , state(std::make_shared<RecordingStateService>(log, clock))
    , remoteConfig(std::make_shared<RecordingRemoteConfig>(log))
    , gateways(std::make_shared<RecordingGatewayService>(log))
{
    settings = std::make_shared<UserDefaultsStorage>(
        std::make_unique<QSettings>(folder.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat));
    context.registerLazy<ShellAuthServiceProtocol>([this] { return auth; });
    context.registerLazy<TokenRefreshSchedulerProtocol>([this] { return tokens; });
    context.registerLazy<StateServiceProtocol>([this] { return state; });
    context.registerLazy<RemoteConfigServiceProtocol>([this] { return remoteConfig; });
    context.registerLazy<GatewayServiceProtocol>([this] { return gateways; });
    context.registerLazy<UserDefaultsStorageProtocol>([this] { return settings; });
    context.registerLazy<VPNConnectionServiceProtocol>(
        [this] { return std::make_shared<RecordingVPNConnectionService>(log.calls, QStringLiteral("vpn.")); });
    context.registerLazy<PushNotificationServiceProtocol>([this] {
        log.calls.append(QStringLiteral("push.built"));
        if (onPushServiceBuilt)
            onPushServiceBuilt();
        return std::make_shared<RecordingPushService>(log);
    });
}
