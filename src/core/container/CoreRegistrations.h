#pragma once

#include "core/container/PlatformLayers.h"

class AppContext;

// Fills `context` with every core service, each built at its first resolution, layer by layer
// (platform, storage, network, services, VPN, remote configuration), then sets the references
// that close cycles. That last pass builds the start-up services, so their start-up work has
// begun when this returns. Call once, on the main thread, on an empty container.
void registerCoreServices(AppContext &context, PlatformLayers platform);
