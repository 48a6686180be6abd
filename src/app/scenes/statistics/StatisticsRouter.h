#pragma once

#include "router/core/RouterEvents.h"
#include "router/core/RouterModifier.h"

// The statistics tab presents nothing: every answer keeps its default.
using StatisticsRouterEvents = RouterEvents<RouterEmptyScreen, RouterEmptyAlert, RouterEmptyLink>;

class StatisticsRouter final : public RouterModifier<RouterEmptyScreen, RouterEmptyAlert, RouterEmptyLink>
{
public:
    using RouterModifier::RouterModifier;
};
