/*
 * Describes the gateway request as a variant whose only alternative is FetchGateways; target()
 * turns it into a request.
 */
#pragma once

#include <variant>

#include "core/api/session/TargetType.h"

// The gateway list.
struct GatewayTargetType
{
    struct FetchGateways
    {
    };

    std::variant<FetchGateways> endpoint;

    TargetType target() const;
};
