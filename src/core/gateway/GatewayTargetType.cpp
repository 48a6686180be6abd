/*
 * Maps the gateway-list endpoint to a GET on its path with no body.
 */
#include "core/gateway/GatewayTargetType.h"

#include "core/api/clients/Endpoints.h"

TargetType GatewayTargetType::target() const
{
    return bodiless(QStringLiteral("/v1/api-gateways"), HttpMethod::get);
}
