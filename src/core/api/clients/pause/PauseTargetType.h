#pragma once

#include <QString>
#include <variant>

#include "core/api/session/TargetType.h"

// Announcing a pause with its end time, and its end.
struct PauseTargetType
{
    struct PauseRegister
    {
        QString accessToken;
        QString deviceToken;
        qint64 seconds = 0; // the pause's end, seconds since 1970
    };
    struct PauseFree
    {
        QString accessToken;
        QString deviceToken;
    };

    std::variant<PauseRegister, PauseFree> endpoint;

    TargetType target() const;
};

// Registering this device's push token.
struct PushNotificationTargetType
{
    struct DeviceToken
    {
        QString deviceToken;
    };

    std::variant<DeviceToken> endpoint;

    TargetType target() const;
};
