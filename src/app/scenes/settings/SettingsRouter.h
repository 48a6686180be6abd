#pragma once

#include "router/core/RouterModifier.h"

// The settings tab presents nothing: no screens, alerts or links of its own.
using SettingsRouterScreenType = RouterEmptyScreen;
using SettingsRouterAlertType = RouterEmptyAlert;
using SettingsRouterLinkType = RouterEmptyLink;
using SettingsRouterEvents = RouterEvents<SettingsRouterScreenType, SettingsRouterAlertType, SettingsRouterLinkType>;

class SettingsRouter final
    : public RouterModifier<SettingsRouterScreenType, SettingsRouterAlertType, SettingsRouterLinkType>
{
public:
    using RouterModifier::RouterModifier;
};
