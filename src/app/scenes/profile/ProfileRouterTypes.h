#pragma once

#include "app/alerts/AlertErrorType.h"
#include "router/core/RouterEvents.h"

// The one screen the profile's router pushes.
enum class ProfileRouterScreenType { contactUS };

// The one alert of the profile tab: error(type).
struct ProfileRouterAlertType
{
    AlertErrorType type;
    bool operator==(const ProfileRouterAlertType &) const = default;
};

// The web pages the profile's router opens.
enum class ProfileRouterLinkType { privacyPolicy, termsOfService, helpCenter };

using ProfileRouterEvents = RouterEvents<ProfileRouterScreenType, ProfileRouterAlertType, ProfileRouterLinkType>;
