#pragma once

#include <QString>
#include <optional>

#include "app/alerts/AlertErrorType.h"
#include "router/core/RouterEvents.h"

// The screens the map screen's router presents.
enum class MapRouterScreenType { tokenDebug, appUpdateRequired };

// The map screen's alerts: an error with its payload and an optional title (an empty title is
// a title), or the missing internet connection.
class MapRouterAlertType
{
public:
    enum class Case { error, noInternetConnection };

    MapRouterAlertType() = default;  // the internet alert; the event channel needs a default
    static MapRouterAlertType error(AlertErrorType type, std::optional<QString> title = std::nullopt);
    static MapRouterAlertType noInternetConnection() { return {}; }

    Case kind() const { return m_kind; }
    // The error's payload; meaningful for error only.
    const AlertErrorType &errorType() const { return m_errorType; }
    const std::optional<QString> &title() const { return m_title; }

private:
    Case m_kind = Case::noInternetConnection;
    AlertErrorType m_errorType;
    std::optional<QString> m_title;
};

// The buttons of the map screen's alerts.
enum class MapAlertActionType { ok };

// The map screen opens no web links: its link type is the one without values.
using MapRouterLinkType = RouterEmptyLink;

using MapRouterEvents = RouterEvents<MapRouterScreenType, MapRouterAlertType, MapRouterLinkType>;
