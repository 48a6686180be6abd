#pragma once

#include <QUuid>

#include "core/model/ServerObject.h"

// One map marker as the view model hands it to the canvas. Every rebuild of the marker list
// makes new identities, so the canvas sees new markers.
struct MapAnnotation
{
    struct Coordinate
    {
        double latitude = 0;
        double longitude = 0;
        bool operator==(const Coordinate &) const = default;
    };

    // How the canvas draws a marker; the first flag set wins, in this order.
    enum class DisplayKind { connecting, paused, connected, ordinary };

    // A new identity, the location's coordinates and no flag set.
    explicit MapAnnotation(ServerObjectPtr server = {});

    DisplayKind displayKind() const;

    QUuid id;
    ServerObjectPtr serverObject;
    Coordinate coordinate;
    bool isConnected = false;
    bool isConnecting = false;
    bool isPaused = false;

    // Identity, city code and flags; the coordinate and the other location fields take no part.
    friend bool operator==(const MapAnnotation &a, const MapAnnotation &b);
};
