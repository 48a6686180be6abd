/*
 * Builds the request descriptions for the pause and push-token endpoints. Each endpoint is a
 * JSON-body request whose fields come from the chosen variant alternative. The pause description
 * picks its path by alternative through std::visit.
 */
#include "core/api/clients/pause/PauseTargetType.h"

#include "core/api/clients/Endpoints.h"

namespace {
// The one category of push messages this client registers for.
const QString pushType = QStringLiteral("alert");
} // namespace

TargetType PauseTargetType::target() const
{
    return std::visit(
        Overloaded{
            [](const PauseRegister &c) {
                // `end_time` is the value stored in `seconds`, already absolute, so it is sent
                // unchanged.
                return withJsonBody(QStringLiteral("/v1/pause-register"),
                                    {{QStringLiteral("device_token"), c.deviceToken},
                                     {QStringLiteral("end_time"), c.seconds}});
            },
            [](const PauseFree &c) {
                return withJsonBody(QStringLiteral("/v1/pause-free"), {{QStringLiteral("device_token"), c.deviceToken}});
            },
        },
        endpoint);
}

TargetType PushNotificationTargetType::target() const
{
    // The variant has a single alternative, so this std::get always succeeds.
    const auto &c = std::get<DeviceToken>(endpoint);
    return withJsonBody(QStringLiteral("/v1/push-notifications"),
                        {{QStringLiteral("device_token"), c.deviceToken},
                         {QStringLiteral("device_type"), QStringLiteral("apple")},
                         {QStringLiteral("push_type"), pushType}});
}
