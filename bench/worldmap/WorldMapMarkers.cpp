/*
 * Draws coordinates from a generator seeded with 11, keeps those whose projected pixel lies inside
 * the given rectangle, and flags the first three kept, so each call with the same arguments yields
 * the same markers.
 */
#include "bench/worldmap/WorldMapMarkers.h"

#include <QRandomGenerator>

#include "app/scenes/map/canvas/MapProjection.h"

QList<MapAnnotation> markersWithin(const QRectF &pixels, int count)
{
    QRandomGenerator random(11);
    QList<MapAnnotation> markers;
    while (markers.size() < count) {
        MapAnnotation marker;
        marker.coordinate = {random.bounded(160.0) - 80, random.bounded(360.0) - 180};
        const auto pixel = projectedPixel(marker.coordinate.latitude, marker.coordinate.longitude);
        // Coordinates with no pixel or outside the rectangle are drawn again; a count of zero
        // returns an empty list at once.
        if (!pixel || !pixels.contains(*pixel))
            continue;
        marker.isConnecting = markers.size() == 0;
        marker.isPaused = markers.size() == 1;
        marker.isConnected = markers.size() == 2;
        markers.append(marker);
    }
    return markers;
}
