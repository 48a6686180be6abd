/*
 * Gives the tab bar a router whose screen, alert and link types are all empty, so its events can
 * carry nothing to present.
 */
#pragma once

#include "router/core/RouterModifier.h"

// The tab bar presents nothing.
using TabBarRouterAlertType = RouterEmptyAlert;
using TabBarRouterScreenType = RouterEmptyScreen;
using TabBarRouterLinkType = RouterEmptyLink;
using TabBarRouterEvents = RouterEvents<TabBarRouterScreenType, TabBarRouterAlertType, TabBarRouterLinkType>;

// It inherits RouterModifier's constructors, so it is built directly from a TabBarRouterEvents
// value.
class TabBarRouter final : public RouterModifier<TabBarRouterScreenType, TabBarRouterAlertType, TabBarRouterLinkType>
{
public:
    using RouterModifier::RouterModifier;
};
