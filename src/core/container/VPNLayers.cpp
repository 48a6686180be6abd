/*
 * Registers the VPN services and the remote-config and update services. The configuration, status
 * and connection services share the system VPN manager. The status service is the base of the
 * reachability, state and connection services, and the connection service needs every other VPN
 * service as well as gateway and servers. Remote config feeds both the version check and the app
 * update service, which also takes the version check. Each factory reads the platform clock and
 * bundle as they are when it runs.
 */
#include "core/api/clients/pause/PauseRepository.h"
#include "core/api/clients/servers/ServersAPIService.h"
#include "core/container/CoreLayers.h"
#include "core/diagnostics/VPNDebugLogger.h"
#include "core/gateway/GatewayServiceProtocol.h"
#include "core/remoteconfig/RemoteConfigService.h"
#include "core/servers/ServersServiceProtocol.h"
#include "core/settings/UserDefaultsStorageProtocol.h"
#include "core/tokens/KeyChainStorageProtocol.h"
#include "core/update/AppUpdateService.h"
#include "core/update/SparkleUpdateService.h"
#include "core/update/VersionCheckService.h"
#include "core/vpn/InternetProbe.h"
#include "core/vpn/NetworkReachabilityService.h"
#include "core/vpn/VPNConfigurationService.h"
#include "core/vpn/VPNConnectionService.h"
#include "core/vpn/VPNStateService.h"
#include "core/vpn/VPNStatusService.h"
#include "platform/hosted/HostedRemoteConfig.h"
#include "platform/pathmonitor/PathMonitorProtocol.h"
#include "platform/systemvpn/SystemVPNManagerProtocol.h"
#include "platform/urlopener/UrlOpenerProtocol.h"

void registerVPNLayers(AppContext &context, const Platform &platform)
{
    context.registerLazy<VPNConfigurationServiceProtocol>([&context, platform] {
        const auto manager = context.resolve<SystemVPNManagerProtocol>();
        const auto userDefaultsStorage = context.resolve<UserDefaultsStorageProtocol>();
        const auto keychainStorage = context.resolve<KeyChainStorageProtocol>();
        return std::make_shared<VPNConfigurationService>(*manager, *userDefaultsStorage, *keychainStorage,
                                                         *platform->clock);
    });
    // The status service needs only the system VPN manager and the clock, so it can be built
    // before any other service in this file.
    context.registerLazy<VPNStatusServiceProtocol>([&context, platform] {
        const auto manager = context.resolve<SystemVPNManagerProtocol>();
        return std::make_shared<VPNStatusService>(*manager, *platform->clock, VPNDebugLogger::shared());
    });
    // A new monitor is requested from the platform, separate from the one in the system VPN
    // holder, and moved into the reachability service.
    context.registerLazy<NetworkReachabilityServiceProtocol>([&context, platform] {
        auto monitor = platform->pathMonitor();
        const auto vpnStatusService = context.resolve<VPNStatusServiceProtocol>();
        // The probe endpoints are the ones InternetProbe reads from the bundle.
        return std::make_shared<NetworkReachabilityService>(std::move(monitor), *vpnStatusService, *platform->clock,
                                                            InternetProbe::configuredEndpoints(platform->bundle));
    });
    // The state service combines servers, reachability and VPN status; its timing comes from
    // platform->stateMachineTiming.
    context.registerLazy<VPNStateServiceProtocol>([&context, platform] {
        const auto userDefaultsManager = context.resolve<UserDefaultsStorageProtocol>();
        const auto vpnStatusService = context.resolve<VPNStatusServiceProtocol>();
        const auto serversService = context.resolve<ServersServiceProtocol>();
        const auto networkReachability = context.resolve<NetworkReachabilityServiceProtocol>();
        // the account-state service comes with the wiring pass
        return std::make_shared<VPNStateService>(*userDefaultsManager, *vpnStatusService, *serversService,
                                                 *networkReachability, *platform->clock, platform->stateMachineTiming);
    });
    // Resolving the connection service builds the configuration, state, status and reachability
    // services and the gateway and servers services if needed.
    context.registerLazy<VPNConnectionServiceProtocol>([&context, platform] {
        const auto manager = context.resolve<SystemVPNManagerProtocol>();
        const auto keyChainStorage = context.resolve<KeyChainStorageProtocol>();
        const auto userDefaultsStorage = context.resolve<UserDefaultsStorageProtocol>();
        const auto configurationService = context.resolve<VPNConfigurationServiceProtocol>();
        const auto gatewayService = context.resolve<GatewayServiceProtocol>();
        const auto stateService = context.resolve<VPNStateServiceProtocol>();
        const auto serversService = context.resolve<ServersServiceProtocol>();
        const auto vpnStatusService = context.resolve<VPNStatusServiceProtocol>();
        const auto networkReachabilityService = context.resolve<NetworkReachabilityServiceProtocol>();
        // built before the engine, as they always were, though the engine does not use them
        context.resolve<ServersAPIServiceProtocol>();
        context.resolve<PauseRepositoryProtocol>();
        // Every argument is a reference, so the manager and the eight other resolved objects must
        // stay alive as long as the connection service.
        return std::make_shared<VPNConnectionService>(*manager, *keyChainStorage, *userDefaultsStorage,
                                                      *configurationService, *gatewayService, *stateService,
                                                      *serversService, *vpnStatusService, *networkReachabilityService,
                                                      *platform->clock);
    });
}

// Chains remote config, version check and app update: each factory resolves the ones before it.
void registerRemoteConfigService(AppContext &context, const Platform &platform)
{
    context.registerLazy<RemoteConfigServiceProtocol>([&context, platform] {
        const auto hosted = context.resolve<HostedRemoteConfig>();
        // The remote config service gets the hosted config and the bundle's app version.
        return std::make_shared<RemoteConfigService>(*hosted, platform->bundle.appVersion());
    });
    context.registerLazy<VersionCheckServiceProtocol>([&context, platform] {
        const auto remoteConfigService = context.resolve<RemoteConfigServiceProtocol>();
        return std::make_shared<VersionCheckService>(*remoteConfigService, platform->bundle.appVersion());
    });
    context.registerLazy<AppUpdateServiceProtocol>([&context, platform] {
        const auto versionCheckService = context.resolve<VersionCheckServiceProtocol>();
        const auto remoteConfigService = context.resolve<RemoteConfigServiceProtocol>();
        const auto userDefaultsService = context.resolve<UserDefaultsStorageProtocol>();
        const auto workspace = context.resolve<UrlOpenerProtocol>();
        // The store kind comes from AppUpdateService::Store::from, applied to the bundle.
        return std::make_shared<AppUpdateService>(*versionCheckService, *remoteConfigService, *userDefaultsService,
                                                  *workspace, AppUpdateService::Store::from(platform->bundle),
                                                  *platform->clock);
    });
    // Takes no dependencies.
    context.registerLazy<SparkleUpdateServiceProtocol>([] { return std::make_shared<SparkleUpdateService>(); });
}
