/*
 * Registers the layers in dependency order over one shared, const copy of the platform layers,
 * then wires the cycles.
 */
#include "core/container/CoreRegistrations.h"

#include "core/container/CoreLayers.h"

void registerCoreServices(AppContext &context, PlatformLayers platform)
{
    // Runs before the copy on the next line, because the shared copy is const and can no longer
    // take a new clock.
    useContainerClock(context, platform);
    const auto shared = std::make_shared<const PlatformLayers>(std::move(platform));
    registerPlatformLayer(context, shared);
    registerStorageLayer(context, shared);
    registerNetworkLayer(context, shared);
    registerServicesLayer(context, shared);
    registerVPNLayers(context, shared);
    registerRemoteConfigService(context, shared);
    fixCircularDependencies(context, shared);
}
