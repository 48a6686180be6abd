/*
 * Gives each marker kind its hit-square side, its resting size and its fallback drawn size, and
 * converts between bitmap pixels (top-left origin, y down) and canvas points (bottom-left origin,
 * y up) under a camera. canvasPoint and pixelAt solve the same linear map in opposite directions,
 * so each undoes the other, and itemOrigin expresses that map in y-down item coordinates.
 * hitSquareContains then tests canvas points against squares sized by hitSide.
 */
#include "app/scenes/map/canvas/MapCanvasGeometry.h"

#include <algorithm>

double MarkerSizes::hitSide(MarkerKind kind)
{
    double size = MapConfiguration::pinSize;
    switch (kind) {
    case MarkerKind::connecting:
        size = MapConfiguration::pinSizeSelected;
        break;
    case MarkerKind::connected:
        size = MapConfiguration::pinSizeConnected;
        break;
    case MarkerKind::paused:
    case MarkerKind::ordinary:
        break;
    }
    // The padded side never drops below pinHitTestMinScreenSize, so even the smallest marker keeps
    // a square the pointer can reach.
    return std::max(size + MapConfiguration::pinHitTestPadding, MapConfiguration::pinHitTestMinScreenSize);
}

double MarkerSizes::base(MarkerKind kind)
{
    switch (kind) {
    case MarkerKind::connecting:
        return MapConfiguration::pinSizeConnecting;
    case MarkerKind::connected:
        return MapConfiguration::pinSizeConnected;
    case MarkerKind::paused:
    case MarkerKind::ordinary:
        break;
    }
    return MapConfiguration::pinSize;
}

double MarkerSizes::fallback(MarkerKind kind)
{
    switch (kind) {
    case MarkerKind::connecting:
        return MapConfiguration::pinSizeConnecting;
    case MarkerKind::paused:
    // Unlike base, a paused marker falls back to the connected size, matching the dot it is drawn
    // as.
    case MarkerKind::connected:
        return MapConfiguration::pinSizeConnected;
    case MarkerKind::ordinary:
        break;
    }
    return MapConfiguration::pinSize;
}

QPointF MapFrame::canvasPoint(QPointF pixel) const
{
    // The image centre lands at the view centre plus the offsets, and y is flipped. With scale
    // 0.5, image width 8004, view width 1000 and xOffset 0, pixel x 5002 gives 0.5 × 1000 + 500 =
    // 1000.
    return {scale * (pixel.x() - imageSize.width() / 2) + viewSize.width() / 2 + xOffset,
            scale * (imageSize.height() / 2 - pixel.y()) + viewSize.height() / 2 + yOffset};
}

QPointF MapFrame::pixelAt(QPointF point) const
{
    return {(point.x() - viewSize.width() / 2 - xOffset) / scale + imageSize.width() / 2,
            imageSize.height() / 2 - (point.y() - viewSize.height() / 2 - yOffset) / scale};
}

QPointF MapFrame::itemOrigin() const
{
    // Pixel (0, 0) has canvas y = scale × h/2 + vh/2 + yOffset, and flipping by the view height
    // gives vh/2 − yOffset − scale × h/2.
    return {viewSize.width() / 2 + xOffset - scale * imageSize.width() / 2,
            viewSize.height() / 2 - yOffset - scale * imageSize.height() / 2};
}

bool hitSquareContains(QPointF centre, double side, QPointF point)
{
    // The square is half-open, so two squares sharing an edge never both claim a point on it.
    const double half = side / 2;
    return centre.x() - half <= point.x() && point.x() < centre.x() + half && centre.y() - half <= point.y()
        && point.y() < centre.y() + half;
}
