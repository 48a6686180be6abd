/*
 * Registers the network layer as lazy entries: one authentication interceptor, API clients each
 * over its own session, and repositories over those clients and the keychain. Each client factory
 * builds its session first, which resolves the interceptor, then the gateway service, so the
 * shared interceptor exists before any client. Factories capture the container by reference and
 * the platform by shared pointer, so the platform copy lives as long as any factory. The token
 * repository registered here is the one the cycle-closing pass later hands to the interceptor.
 */
#include "core/api/clients/auth/AuthAPIService.h"
#include "core/api/clients/contactus/ContactUsAPIService.h"
#include "core/api/clients/contactus/ContactUsRepository.h"
#include "core/api/clients/pause/PauseAPIService.h"
#include "core/api/clients/pause/PauseRepository.h"
#include "core/api/clients/profile/ProfileAPIService.h"
#include "core/api/clients/profile/ProfileRepository.h"
#include "core/api/clients/servers/ServersAPIService.h"
#include "core/api/clients/servers/ServersRepository.h"
#include "core/api/session/APISession.h"
#include "core/auth/AuthRepository.h"
#include "core/auth/TokenRepository.h"
#include "core/container/CoreLayers.h"
#include "core/device/DeviceServiceProtocol.h"
#include "core/gateway/GatewayAPIService.h"
#include "core/gateway/GatewayRepository.h"
#include "core/gateway/GatewayServiceProtocol.h"
#include "core/interceptor/AuthenticationInterceptor.h"
#include "core/settings/UserDefaultsStorageProtocol.h"
#include "core/tokens/KeyChainStorageProtocol.h"
#include "core/tokens/TokenFileStorageProtocol.h"

namespace {
// A session of the client's own, with the one interceptor every client shares.
std::unique_ptr<APISession> ownSession(AppContext &context, const PlatformLayers &platform)
{
    // Resolving again returns the same lazily built interceptor, so every session shares one
    // instance.
    auto interceptor = context.resolve<AuthenticationInterceptorProtocol>();
    return std::make_unique<APISession>(platform.sessionConfiguration(), std::move(interceptor));
}

// A client over its own session and the current gateway; the session comes first.
template <typename Protocol, typename Client>
void registerClient(AppContext &context, const Platform &platform)
{
    // platform is copied into the lambda and keeps the shared PlatformLayers alive; context is
    // held by reference, which holds because the container owns this factory.
    context.registerLazy<Protocol>([&context, platform] {
        auto session = ownSession(context, *platform);
        const auto gatewayService = context.resolve<GatewayServiceProtocol>();
        // If the gateway service is first built inside this factory, it enters the built list
        // before the client and so is released after it.
        return std::make_shared<Client>(std::move(session), *gatewayService);
    });
}

// A repository over its client and the keychain.
template <typename Protocol, typename Repository, typename ClientProtocol>
void registerRepository(AppContext &context)
{
    // The client is resolved before the keychain, so a first resolution builds them in that order.
    context.registerLazy<Protocol>([&context] {
        const auto client = context.resolve<ClientProtocol>();
        const auto keyChainStorage = context.resolve<KeyChainStorageProtocol>();
        return std::make_shared<Repository>(*client, *keyChainStorage);
    });
}
} // namespace

void registerNetworkLayer(AppContext &context, const Platform &platform)
{
    context.registerLazy<AuthenticationInterceptorProtocol>([&context, platform] {
        const auto keyChainStorage = context.resolve<KeyChainStorageProtocol>();
        const auto deviceService = context.resolve<DeviceServiceProtocol>();
        const auto userDefaultsStorage = context.resolve<UserDefaultsStorageProtocol>();
        // the settings store lives in the container as long as the interceptor
        UserDefaultsStorageProtocol *settings = userDefaultsStorage.get();
        // The address lookup is passed as a callable, so each call reads the store's current value
        // instead of one fixed at construction.
        return std::make_shared<AuthenticationInterceptor>(
            *keyChainStorage, *deviceService, [settings] { return settings->originalIPAddress(); }, 3,
            std::chrono::milliseconds(500), *platform->clock);
    });
    registerClient<TokenAPIServiceProtocol, TokenAPIService>(context, platform);
    registerClient<AuthAPIServiceProtocol, AuthAPIService>(context, platform);
    registerClient<ContactUsAPIServiceProtocol, ContactUsAPIService>(context, platform);
    registerClient<StatisticsAPIServiceProtocol, StatisticsAPIService>(context, platform);
    registerClient<PauseAPIServiceProtocol, PauseAPIService>(context, platform);
    registerClient<ReferralLinkAPIServiceProtocol, ReferralLinkAPIService>(context, platform);
    // Registered by hand rather than through registerClient because ProfileAPIService also takes
    // the clock.
    context.registerLazy<ProfileAPIServiceProtocol>([&context, platform] {
        auto session = ownSession(context, *platform);
        const auto gatewayService = context.resolve<GatewayServiceProtocol>();
        return std::make_shared<ProfileAPIService>(std::move(session), *gatewayService, *platform->clock);
    });
    registerClient<ServersAPIServiceProtocol, ServersAPIService>(context, platform);
    // This client gets no gateway service, only the default URL from the run configuration, which
    // serves the gateway list.
    context.registerLazy<GatewayAPIServiceProtocol>([&context, platform] {
        auto session = ownSession(context, *platform);
        return std::make_shared<GatewayAPIService>(std::move(session), platform->defaultGatewayURL(), *platform->clock);
    });
    registerClient<PushNotificationAPIServiceProtocol, PushNotificationAPIService>(context, platform);

    // Written out because it also takes the token file storage.
    context.registerLazy<AuthRepositoryProtocol>([&context] {
        const auto authAPIService = context.resolve<AuthAPIServiceProtocol>();
        const auto keyChainStorage = context.resolve<KeyChainStorageProtocol>();
        const auto tokenFileStorage = context.resolve<TokenFileStorageProtocol>();
        return std::make_shared<AuthRepository>(*authAPIService, *keyChainStorage, *tokenFileStorage);
    });
    registerRepository<StatisticsRepositoryProtocol, StatisticsRepository, StatisticsAPIServiceProtocol>(context);
    // Also takes the settings store and the clock, so it is registered by hand.
    context.registerLazy<PauseRepositoryProtocol>([&context, platform] {
        const auto pauseAPIService = context.resolve<PauseAPIServiceProtocol>();
        const auto keyChainStorage = context.resolve<KeyChainStorageProtocol>();
        const auto userDefaults = context.resolve<UserDefaultsStorageProtocol>();
        return std::make_shared<PauseRepository>(*pauseAPIService, *keyChainStorage, *userDefaults, *platform->clock);
    });
    registerRepository<ProfileRepositoryProtocol, ProfileRepository, ProfileAPIServiceProtocol>(context);
    registerRepository<ServersRepositoryProtocol, ServersRepository, ServersAPIServiceProtocol>(context);
    context.registerLazy<GatewayRepositoryProtocol>([&context] {
        const auto gatewayAPIService = context.resolve<GatewayAPIServiceProtocol>();
        return std::make_shared<GatewayRepository>(*gatewayAPIService);
    });
    // Resolved in the order the TokenRepository constructor lists its dependencies.
    context.registerLazy<TokenRepositoryProtocol>([&context] {
        const auto tokenAPIService = context.resolve<TokenAPIServiceProtocol>();
        const auto keyChainStorage = context.resolve<KeyChainStorageProtocol>();
        const auto tokenFileStorage = context.resolve<TokenFileStorageProtocol>();
        return std::make_shared<TokenRepository>(*tokenAPIService, *keyChainStorage, *tokenFileStorage);
    });
    registerRepository<ContactUsRepositoryProtocol, ContactUsRepository, ContactUsAPIServiceProtocol>(context);
}
