#pragma once

#include "app/alerts/AlertErrorType.h"
#include "app/scenes/support/ContactUsFlowType.h"
#include "router/core/RouterEvents.h"

// The hub's screens: the first screen of each flow.
enum class ContactUsRouterScreenType { reportProblem, suggestNewFeature, deleteMyAccount };
using ContactUsRouterEvents = RouterEvents<ContactUsRouterScreenType, RouterEmptyAlert, RouterEmptyLink>;

// The one screen a flow pushes: the result screen for that flow.
struct ContactUsResultScreen
{
    ContactUsFlowType flowType = ContactUsFlowType::reportProblem;
    bool operator==(const ContactUsResultScreen &) const = default;
};

// The one alert a flow raises: error(type).
struct ContactUsErrorAlert
{
    AlertErrorType type;
    bool operator==(const ContactUsErrorAlert &) const = default;
};

// The three flows share their router's value types.
using ContactUsFlowRouterEvents = RouterEvents<ContactUsResultScreen, ContactUsErrorAlert, RouterEmptyLink>;

// The result screen presents nothing.
using ContactUsResultRouterEvents = RouterEvents<RouterEmptyScreen, RouterEmptyAlert, RouterEmptyLink>;
