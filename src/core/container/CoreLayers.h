#pragma once

#include <memory>

#include "core/container/AppContext.h"
#include "core/container/PlatformLayers.h"

// The steps of registerCoreServices, in its order. Factories resolve their dependencies into
// locals first, in a fixed order, so a first resolution builds the graph in that order.
using Platform = std::shared_ptr<const PlatformLayers>;

// The container's clock over `platform`'s, for every service and session built after: their waits
// end with ContainerGone once the container has gone.
void useContainerClock(AppContext &context, PlatformLayers &platform);
void registerPlatformLayer(AppContext &context, const Platform &platform);
void registerStorageLayer(AppContext &context, const Platform &platform);
void registerNetworkLayer(AppContext &context, const Platform &platform);
void registerServicesLayer(AppContext &context, const Platform &platform);
void registerVPNLayers(AppContext &context, const Platform &platform);
void registerRemoteConfigService(AppContext &context, const Platform &platform);
void fixCircularDependencies(AppContext &context, const Platform &platform);

// An object kept alive together with the helpers it was built over (declared first in the holder,
// so they outlive it).
template <typename Protocol, typename Holder>
std::shared_ptr<Protocol> sharedHolding(std::shared_ptr<Holder> holder, Protocol *object)
{
    return std::shared_ptr<Protocol>(std::move(holder), object);
}
