#pragma once

#include "app/scenes/map/MapRouterTypes.h"
#include "core/model/ConnectionState.h"
#include "core/model/ServerObject.h"

// The payloads of the map screen's inputs that carry more than one value.

// A list or search row's press.
struct ServerConnectRequest
{
    ServerObjectPtr server;
    LocationForConnect location = LocationForConnect::city;
};

// The camera the canvas reports after a pan or a camera-move frame.
struct MapTransform
{
    double scale = 0;
    double xOffset = 0;
    double yOffset = 0;
};

// A button of a map screen alert, with the alert it belongs to.
struct AlertAction
{
    MapRouterAlertType alertType;
    MapAlertActionType action = MapAlertActionType::ok;
};
