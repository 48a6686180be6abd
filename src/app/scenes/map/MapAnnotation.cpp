#include "app/scenes/map/MapAnnotation.h"

MapAnnotation::MapAnnotation(ServerObjectPtr server) : id(QUuid::createUuid()), serverObject(std::move(server))
{
    if (serverObject)
        coordinate = {serverObject->latitude(), serverObject->longitude()};
}

MapAnnotation::DisplayKind MapAnnotation::displayKind() const
{
    if (isConnecting)
        return DisplayKind::connecting;
    if (isPaused)
        return DisplayKind::paused;
    if (isConnected)
        return DisplayKind::connected;
    return DisplayKind::ordinary;
}

bool operator==(const MapAnnotation &a, const MapAnnotation &b)
{
    const auto cityCode = [](const MapAnnotation &marker) {
        return marker.serverObject ? marker.serverObject->cityCode() : QString();
    };
    return a.id == b.id && cityCode(a) == cityCode(b) && a.isConnected == b.isConnected
        && a.isConnecting == b.isConnecting && a.isPaused == b.isPaused;
}
