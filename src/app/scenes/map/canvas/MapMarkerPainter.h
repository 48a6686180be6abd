#pragma once

#include <QColor>
#include <QHash>
#include <QUuid>
#include <optional>
#include <vector>

#include "app/scenes/map/canvas/MapCanvasGeometry.h"
#include "app/scenes/map/canvas/MarkerSprites.h"

class QPainter;
class QRectF;

// Draws the markers: the plain ones from shared sprites, the connected and paused ones as a dot
// of their colour (their halos are items of their own).
class MapMarkerPainter
{
public:
    // The colour of a connected or paused marker and of its halo.
    static QColor color(MarkerKind kind);

    // Draws the markers of `placed` that reach into `clip` under `frame`, at their size in `sizes`
    // (their fallback size when they have none) and brighter for the one `hovered`.
    void draw(QPainter &painter, const QRectF &clip, const MapFrame &frame, const std::vector<PlacedMarker> &placed,
              const QHash<QUuid, double> &sizes, const std::optional<QUuid> &hovered, double devicePixelRatio);

private:
    static void drawConnectedStyle(QPainter &painter, QPointF centre, MarkerKind kind, double size);

    MarkerSprites m_sprites;
};
