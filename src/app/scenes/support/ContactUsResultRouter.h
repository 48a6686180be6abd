#pragma once

#include "app/scenes/support/SupportRouterTypes.h"
#include "router/core/RouterModifier.h"

// The result screen presents nothing: every answer keeps its default.
class ContactUsResultRouter final : public RouterModifier<RouterEmptyScreen, RouterEmptyAlert, RouterEmptyLink>
{
public:
    using RouterModifier::RouterModifier;
};
