/*
 * Builds an error alert by setting the kind, payload and optional title on a default alert.
 */
#include "app/scenes/map/MapRouterTypes.h"

MapRouterAlertType MapRouterAlertType::error(AlertErrorType type, std::optional<QString> title)
{
    MapRouterAlertType alert;
    alert.m_kind = Case::error;
    alert.m_errorType = std::move(type);
    alert.m_title = std::move(title);
    return alert;
}
