/*
 * Registers the platform-backed objects (secret store, system VPN, notification centres, shortcut
 * centre, URL opener, hosted remote config) and the storage services built on them. It can also
 * swap the platform clock for a ContainerClock. Platform objects handed out as unique owners are
 * turned into shared pointers. The system VPN manager is returned together with the path monitor
 * it is given. The keychain, JWT and device services receive platform->clock as it is when their
 * factory runs, so useContainerClock must run before they are first resolved for them to get the
 * wrapped clock.
 */
#include <QDir>

#include "core/container/ContainerClock.h"
#include "core/container/CoreLayers.h"
#include "core/device/DeviceService.h"
#include "core/remoteconfig/RemoteConfigClientOptions.h"
#include "core/servers/ServersCache.h"
#include "core/settings/UserDefaultsStorage.h"
#include "core/tokens/JWTService.h"
#include "core/tokens/KeyChainStorage.h"
#include "core/tokens/TokenFileStorage.h"
#include "platform/hosted/HostedRemoteConfig.h"
#include "platform/notifications/RemoteNotificationRegistrar.h"
#include "platform/notifications/UserNotificationCenter.h"
#include "platform/pathmonitor/PathMonitorProtocol.h"
#include "platform/secretstore/SecretStoreProtocol.h"
#include "platform/shortcuts/VoiceShortcutCenter.h"
#include "platform/systemvpn/SystemVPNManagerProtocol.h"
#include "platform/urlopener/UrlOpenerProtocol.h"

namespace {
// The system VPN with the path monitor its on-demand rules watch.
struct SystemVPNHolder
{
    // monitor is declared before manager, so it is destroyed after it: the manager, which is given
    // *monitor, never outlives the monitor.
    std::unique_ptr<PathMonitorProtocol> monitor;
    std::unique_ptr<SystemVPNManagerProtocol> manager;
};
} // namespace

// time is bound when the lambda is made, to the clock in place before the swap below. The
// ContainerClock therefore wraps the earlier clock, never itself.
void useContainerClock(AppContext &context, PlatformLayers &platform)
{
    // built first, so it goes last
    context.registerLazy<ContainerClock>(
        [&context, &time = *platform.clock] { return std::make_shared<ContainerClock>(time, context.lifetimeOwner()); });
    // platform.clock keeps only a plain pointer, so the resolved ContainerClock has to stay alive
    // in the context while the platform clock is used.
    platform.clock = context.resolve<ContainerClock>().get();
}

void registerPlatformLayer(AppContext &context, const Platform &platform)
{
    // std::shared_ptr(...) takes over the unique owner the platform returns; the other platform
    // objects below follow the same pattern.
    context.registerLazy<SecretStoreProtocol>([platform] { return std::shared_ptr(platform->secretStore()); });
    context.registerLazy<SystemVPNManagerProtocol>([&context, platform] {
        const auto secrets = context.resolve<SecretStoreProtocol>();
        auto holder = std::make_shared<SystemVPNHolder>();
        holder->monitor = platform->pathMonitor();
        // The manager gets the platform's state folder and the monitor created just above, so that
        // line must come first.
        holder->manager = platform->systemVPN(platform->systemVPNStateFolder(), *holder->monitor, *secrets,
                                              *platform->clock);
        return sharedHolding(holder, holder->manager.get());
    });
    context.registerLazy<UserNotificationCenterProtocol>(
        [platform] { return std::shared_ptr(platform->notificationCenter()); });
    context.registerLazy<RemoteNotificationRegistrarProtocol>(
        [platform] { return std::shared_ptr(platform->remoteNotificationRegistrar()); });
    context.registerLazy<VoiceShortcutCenterProtocol>(
        [platform] { return std::shared_ptr(platform->voiceShortcutCenter()); });
    context.registerLazy<UrlOpenerProtocol>([platform] { return std::shared_ptr(platform->urlOpener()); });
    context.registerLazy<HostedRemoteConfig>([platform] {
        // The hosted config's options are derived from the bundle and the caches directory.
        return std::make_shared<HostedRemoteConfig>(
            remoteConfigClientOptions(platform->bundle, platform->cachesDirectory));
    });
}

void registerStorageLayer(AppContext &context, const Platform &platform)
{
    context.registerLazy<UserDefaultsStorageProtocol>(
        [platform] { return std::make_shared<UserDefaultsStorage>(platform->userDefaults()); });
    context.registerLazy<ServersCacheProtocol>(
        [platform] { return std::shared_ptr(createServersCache(platform->cachesDirectory)); });
    context.registerLazy<TokenFileStorageProtocol>(
        [platform] { return std::shared_ptr(createTokenFileStorage(platform->dataDirectory)); });
    context.registerLazy<KeyChainStorageProtocol>([&context, platform] {
        const auto secrets = context.resolve<SecretStoreProtocol>();
        return std::make_shared<KeyChainStorage>(*secrets, *platform->clock);
    });
    context.registerLazy<JWTServiceProtocol>([platform] { return std::make_shared<JWTService>(*platform->clock); });
    // Constructing the device service immediately starts saving a device identifier, so resolving
    // it causes keychain work.
    context.registerLazy<DeviceServiceProtocol>([&context, platform] {
        const auto keychainStorage = context.resolve<KeyChainStorageProtocol>();
        return std::make_shared<DeviceService>(*keychainStorage, DeviceService::defaultProductNamePath,
                                               *platform->clock);
    });
}
