#pragma once

#include <QString>
#include <variant>

#include "core/api/session/TargetType.h"

// The catalogue of locations and the credentials of one tunnel.
struct ServersTargetType
{
    struct Connect
    {
        QString accessToken;
        bool isFastest = false;
        QString cityCode;    // empty when it does not apply
        QString countryCode; // empty when it does not apply
    };
    struct Cities
    {
    };

    std::variant<Connect, Cities> endpoint;

    TargetType target() const;
};
