#pragma once

#include <QPointF>
#include <QSizeF>
#include <QUuid>

#include "app/scenes/map/MapAnnotation.h"
#include "app/scenes/map/MapState.h"

using MarkerKind = MapAnnotation::DisplayKind;

// Marker sizes in view points, by display kind.
namespace MarkerSizes {
constexpr double hoverGrowth = 1.25;

// Side of the square a click or hover must fall in.
double hitSide(MarkerKind kind);
// Size the hover easing starts from and returns to.
double base(MarkerKind kind);
// Drawn size of a marker the pointer has not sized yet.
double fallback(MarkerKind kind);
}  // namespace MarkerSizes

// A marker that has a place on the bitmap.
struct PlacedMarker
{
    QPointF pixel;
    QUuid id;
    MarkerKind kind = MarkerKind::ordinary;
};

// The canvas's frame: the camera (view points per bitmap pixel, the map centre's distance from the
// view's centre) over a bitmap of `imageSize` shown in a view of `viewSize` points. Canvas points
// have their origin bottom-left and y up, as the map screen's reports are.
struct MapFrame
{
    double scale = 0.5;
    double xOffset = 0;
    double yOffset = 0;
    QSizeF viewSize;
    QSizeF imageSize;

    // Where bitmap pixel `pixel` (y down) is shown.
    QPointF canvasPoint(QPointF pixel) const;
    // The bitmap pixel shown at canvas point `point`.
    QPointF pixelAt(QPointF point) const;
    // Where the bitmap's top-left corner is shown in item coordinates (y down): a pixel is then
    // one multiply and add per axis away.
    QPointF itemOrigin() const;
};

// Whether a canvas point lies in the hit square of side `side` around `centre`
// (low edges inside, high edges outside).
bool hitSquareContains(QPointF centre, double side, QPointF point);
