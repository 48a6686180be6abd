/*
 * Registers factories for the account, token, gateway, server, socket, notification, shortcut,
 * appearance and monitoring services. Each factory resolves the protocols it needs from the
 * context when it runs. It passes them to the concrete service as references, so the resolved
 * objects must stay alive as long as that service. Three services take an adapter in place of a
 * protocol object; a small holder keeps each adapter and its service together, and the factory
 * returns the service through sharedHolding. socketConfiguration fills the WebSocket settings from
 * the platform's bundle and session configuration.
 */
#include "core/account/IPMonitoringService.h"
#include "core/account/StateService.h"
#include "core/api/clients/pause/PauseAPIService.h"
#include "core/api/clients/profile/ProfileRepository.h"
#include "core/appearance/AppearanceService.h"
#include "core/auth/AuthRepository.h"
#include "core/auth/AuthService.h"
#include "core/auth/TokenRepository.h"
#include "core/container/CoreLayers.h"
#include "core/container/ServiceAdapters.h"
#include "core/diagnostics/VPNDebugLogger.h"
#include "core/gateway/GatewayRepository.h"
#include "core/gateway/GatewayService.h"
#include "core/links/LinksService.h"
#include "core/notifications/NotificationPermissionService.h"
#include "core/notifications/PushNotificationService.h"
#include "core/servers/RecentConnectionsService.h"
#include "core/servers/ServersCacheProtocol.h"
#include "core/servers/ServerSortingService.h"
#include "core/servers/ServersService.h"
#include "core/shortcuts/SiriShortcutsService.h"
#include "core/socket/WebSocketService.h"
#include "core/tokens/JWTServiceProtocol.h"
#include "core/tokens/KeyChainStorageProtocol.h"
#include "core/tokens/TokenFileStorageProtocol.h"
#include "core/tokens/TokenRefreshScheduler.h"
#include "core/vpn/AutoConnectService.h"
#include "core/vpn/NetworkReachabilityServiceProtocol.h"
#include "core/vpn/VPNConfigurationServiceProtocol.h"
#include "core/vpn/VPNConnectionServiceProtocol.h"
#include "core/vpn/VPNStatusServiceProtocol.h"
#include "platform/appevents/ApplicationEvents.h"
#include "platform/notifications/RemoteNotificationRegistrar.h"
#include "platform/notifications/UserNotificationCenter.h"
#include "platform/shortcuts/VoiceShortcutCenter.h"
#include "platform/urlopener/UrlOpenerProtocol.h"

namespace {
// Pairs the Siri shortcuts service with the connection adapter it is built on. Members are built
// in declaration order and connection is declared first, so the adapter exists when service's
// constructor receives it. Swapping the two fields would hand service an adapter not yet built.
struct ShortcutsHolder
{
    ShortcutsHolder(VPNConnectionServiceProtocol &vpnConnectionService, UserDefaultsStorageProtocol &userDefaultsStorage,
                   VoiceShortcutCenterProtocol &voiceShortcutCenter)
        : connection(vpnConnectionService), service(connection, userDefaultsStorage, voiceShortcutCenter)
    {
    }
    ShortcutConnectionAdapter connection;
    SiriShortcutsService service;
};

// Same pairing for the state service: auth wraps the auth service and is declared before service
// so it is built before service takes it.
struct StateHolder
{
    // The arguments after the auth service go unchanged to StateService after its four fixed ones.
    // The factory below passes profile repository, socket, reachability, VPN status and clock, in
    // that order.
    template <typename... Rest>
    StateHolder(GatewayServiceProtocol &gatewayService, KeyChainStorageProtocol &keychainStorage,
               UserDefaultsStorageProtocol &userDefaultsStorage, AuthServiceProtocol &authService, Rest &&...rest)
        : auth(authService)
        , service(gatewayService, keychainStorage, userDefaultsStorage, auth, std::forward<Rest>(rest)...)
    {
    }
    StateAuthAdapter auth;
    StateService service;
};

// The constructor builds only the adapter and leaves service null. The push factory sets service
// afterwards, with dependencies that refer to this holder's auth.
struct PushHolder
{
    explicit PushHolder(AuthServiceProtocol &authService) : auth(authService) {}
    StateAuthAdapter auth;
    std::unique_ptr<PushNotificationService> service;
};

// The URL is the bundle's WEBSOCKET_URL text, or an empty QUrl when the key is absent. The extra
// CA certificates come from the platform's session configuration. Reconnects wait 300 ms, and
// there are at most 3 attempts.
WebSocketConfiguration socketConfiguration(const PlatformLayers &platform)
{
    WebSocketConfiguration configuration;
    configuration.url = QUrl(platform.bundle.text(QStringLiteral("WEBSOCKET_URL")).value_or(QString()));
    configuration.extraCaCertificates = platform.sessionConfiguration().extraCaCertificates;
    configuration.reconnectionDelay = std::chrono::milliseconds(300);
    configuration.maxReconnectionAttempts = 3;
    return configuration;
}
} // namespace

// Every lambda captures the context by reference, so the context must outlive each factory
// registered here. platform is copied and dereferenced only when a factory runs, so
// platform->clock is the clock in place at that moment, not at registration.
void registerServicesLayer(AppContext &context, const Platform &platform)
{
    // Resolving the auth service also resolves the WebSocket service, which in turn resolves the
    // gateway and VPN connection services. The first request for auth can therefore construct much
    // of the VPN layer.
    context.registerLazy<AuthServiceProtocol>([&context] {
        const auto authRepository = context.resolve<AuthRepositoryProtocol>();
        const auto tokenRepository = context.resolve<TokenRepositoryProtocol>();
        const auto userDefaultsStorage = context.resolve<UserDefaultsStorageProtocol>();
        const auto webSocketService = context.resolve<WebSocketServiceProtocol>();
        const auto jwtService = context.resolve<JWTServiceProtocol>();
        const auto keyChainStorage = context.resolve<KeyChainStorageProtocol>();
        const auto tokenFileStorage = context.resolve<TokenFileStorageProtocol>();
        const auto vpnConnectionService = context.resolve<VPNConnectionServiceProtocol>();
        const auto urlOpener = context.resolve<UrlOpenerProtocol>();
        // The debug logger is taken from VPNDebugLogger::shared() rather than resolved from the
        // context.
        return std::make_shared<AuthService>(*authRepository, *tokenRepository, *userDefaultsStorage, *webSocketService,
                                             *jwtService, *keyChainStorage, *tokenFileStorage, *vpnConnectionService,
                                             *urlOpener, VPNDebugLogger::shared());
    });
    // The scheduler needs the auth service, so resolving it runs the whole auth chain above first.
    context.registerLazy<TokenRefreshSchedulerProtocol>([&context, platform] {
        const auto authService = context.resolve<AuthServiceProtocol>();
        const auto keyChainStorage = context.resolve<KeyChainStorageProtocol>();
        return std::make_shared<TokenRefreshScheduler>(*authService, *keyChainStorage, *platform->clock);
    });
    context.registerLazy<GatewayServiceProtocol>([&context, platform] {
        const auto gatewayRepository = context.resolve<GatewayRepositoryProtocol>();
        const auto userDefaultsStorage = context.resolve<UserDefaultsStorageProtocol>();
        const auto vpnStatusService = context.resolve<VPNStatusServiceProtocol>();
        // The default gateway URL is asked of the platform when this factory runs.
        return std::make_shared<GatewayService>(*gatewayRepository, *userDefaultsStorage, *vpnStatusService,
                                                platform->defaultGatewayURL());
    });
    context.registerLazy<ServersServiceProtocol>([&context] {
        const auto serversRepository = context.resolve<ServersRepositoryProtocol>();
        const auto serversCache = context.resolve<ServersCacheProtocol>();
        return std::make_shared<ServersService>(*serversRepository, *serversCache);
    });
    context.registerLazy<WebSocketServiceProtocol>([&context, platform] {
        // built before the socket, as it always was, though the socket does not use it
        context.resolve<ProfileRepositoryProtocol>();
        const auto keyChainStorage = context.resolve<KeyChainStorageProtocol>();
        const auto gatewayService = context.resolve<GatewayServiceProtocol>();
        const auto vpnConnectionService = context.resolve<VPNConnectionServiceProtocol>();
        const auto networkReachabilityService = context.resolve<NetworkReachabilityServiceProtocol>();
        // socketConfiguration reads the bundle and the session configuration here, so the settings
        // are fixed when the socket is built.
        return std::make_shared<WebSocketService>(socketConfiguration(*platform), *keyChainStorage, *gatewayService,
                                                  *vpnConnectionService, *networkReachabilityService,
                                                  *platform->clock);
    });
    context.registerLazy<SiriShortcutsServiceProtocol>([&context] {
        const auto vpnConnectionService = context.resolve<VPNConnectionServiceProtocol>();
        const auto userDefaultsStorage = context.resolve<UserDefaultsStorageProtocol>();
        const auto voiceShortcutCenter = context.resolve<VoiceShortcutCenterProtocol>();
        // The shortcut service refers to the adapter the holder owns, so the holder is shared
        // rather than the service alone.
        auto holder = std::make_shared<ShortcutsHolder>(*vpnConnectionService, *userDefaultsStorage, *voiceShortcutCenter);
        // The pointer handed out is to holder->service but is made together with holder, so the
        // adapter the service refers to stays with it.
        return sharedHolding<SiriShortcutsServiceProtocol>(holder, &holder->service);
    });
    context.registerLazy<AutoConnectServiceProtocol>([&context] {
        const auto vpnConfigurationService = context.resolve<VPNConfigurationServiceProtocol>();
        const auto userDefaultsStorage = context.resolve<UserDefaultsStorageProtocol>();
        const auto vpnConnectionService = context.resolve<VPNConnectionServiceProtocol>();
        const auto vpnStatusService = context.resolve<VPNStatusServiceProtocol>();
        return std::make_shared<AutoConnectService>(*vpnConfigurationService, *userDefaultsStorage,
                                                    *vpnConnectionService, *vpnStatusService);
    });
    context.registerLazy<NotificationPermissionServiceProtocol>([&context] {
        const auto notificationCenter = context.resolve<UserNotificationCenterProtocol>();
        const auto userDefaultsStorage = context.resolve<UserDefaultsStorageProtocol>();
        return std::make_shared<NotificationPermissionService>(*notificationCenter, *userDefaultsStorage,
                                                               ApplicationEvents::shared());
    });
    context.registerLazy<RecentConnectionsServiceProtocol>([&context] {
        const auto userDefaultsStorage = context.resolve<UserDefaultsStorageProtocol>();
        return std::make_shared<RecentConnectionsService>(*userDefaultsStorage);
    });
    // These two take no dependencies, so their factories only construct them.
    context.registerLazy<LinksServiceProtocol>([] { return std::make_shared<LinksService>(); });
    context.registerLazy<ServerSortingServiceProtocol>([] { return std::make_shared<ServerSortingService>(); });
    context.registerLazy<AppearanceServiceProtocol>([&context] {
        const auto userDefaultsStorage = context.resolve<UserDefaultsStorageProtocol>();
        return std::make_shared<AppearanceService>(*userDefaultsStorage);
    });
    context.registerLazy<IPMonitoringServiceProtocol>([&context, platform] {
        const auto vpnStatusService = context.resolve<VPNStatusServiceProtocol>();
        const auto profileRepository = context.resolve<ProfileRepositoryProtocol>();
        const auto userDefaultsStorage = context.resolve<UserDefaultsStorageProtocol>();
        const auto keyChainStorage = context.resolve<KeyChainStorageProtocol>();
        // Timing{} gives the monitoring service its default timing values; the clock is the
        // platform's current one.
        return std::make_shared<IPMonitoringService>(*vpnStatusService, *profileRepository, *userDefaultsStorage,
                                                     *keyChainStorage, *platform->clock, IPMonitoringService::Timing{});
    });
    // The state service depends on most others. Resolving it requires auth, the socket, the
    // gateway, reachability, the profile repository and VPN status to be resolved first.
    context.registerLazy<StateServiceProtocol>([&context, platform] {
        const auto gatewayService = context.resolve<GatewayServiceProtocol>();
        const auto keychainStorage = context.resolve<KeyChainStorageProtocol>();
        const auto userDefaultsStorage = context.resolve<UserDefaultsStorageProtocol>();
        const auto authService = context.resolve<AuthServiceProtocol>();
        const auto profileRepository = context.resolve<ProfileRepositoryProtocol>();
        const auto webSocketService = context.resolve<WebSocketServiceProtocol>();
        const auto networkReachabilityService = context.resolve<NetworkReachabilityServiceProtocol>();
        const auto vpnStatusService = context.resolve<VPNStatusServiceProtocol>();
        // The holder wraps authService in its adapter; everything after authService is forwarded
        // straight to StateService.
        auto holder = std::make_shared<StateHolder>(*gatewayService, *keychainStorage, *userDefaultsStorage, *authService,
                                                  *profileRepository, *webSocketService, *networkReachabilityService,
                                                  *vpnStatusService, *platform->clock);
        return sharedHolding<StateServiceProtocol>(holder, &holder->service);
    });
    context.registerLazy<PushNotificationServiceProtocol>([&context, platform] {
        const auto authService = context.resolve<AuthServiceProtocol>();
        const auto userDefaultsManager = context.resolve<UserDefaultsStorageProtocol>();
        const auto pushNotificationAPIService = context.resolve<PushNotificationAPIServiceProtocol>();
        const auto notificationCenter = context.resolve<UserNotificationCenterProtocol>();
        const auto registrar = context.resolve<RemoteNotificationRegistrarProtocol>();
        // The holder is made before the service so holder->auth has its final address inside the
        // shared object before the dependencies take a reference to it.
        auto holder = std::make_shared<PushHolder>(*authService);
        // Dependencies gets holder->auth, not the auth service itself, so the push service reaches
        // auth through the adapter.
        holder->service = std::make_unique<PushNotificationService>(PushNotificationService::Dependencies{
            holder->auth, *userDefaultsManager, *pushNotificationAPIService, *notificationCenter, *registrar,
            VPNDebugLogger::shared(), *platform->clock});
        // service.get() is a plain pointer; ownership stays with the unique_ptr inside the holder,
        // which is passed along with it.
        return sharedHolding<PushNotificationServiceProtocol>(holder, holder->service.get());
    });
}
