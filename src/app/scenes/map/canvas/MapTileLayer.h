#pragma once

#include <QRect>
#include <QRectF>
#include <optional>

#include "app/scenes/map/canvas/MapTileCache.h"

class QPainter;
struct MapFrame;

// The map's picture: the tiles of the level as fine as the screen's pixels that fall in the clip,
// decoded through one cache.
class MapTileLayer
{
public:
    explicit MapTileLayer(const MapTilePack &pack) : m_pack(pack), m_tiles(pack) {}

    // Draws the map where `frame` places it; a `moving` map is scaled fast.
    void draw(QPainter &painter, const QRectF &clip, const MapFrame &frame, double devicePixelRatio, bool moving);
    // Starts decoding the tiles a draw of `area` will need, while the rest of the frame is made.
    void prefetch(const QRectF &area, const MapFrame &frame, double devicePixelRatio);

    const MapTileCache &cache() const { return m_tiles; }

private:
    // The level drawn, its tiles (columns and rows) that fall in `clip`, and where it is placed.
    struct Cells
    {
        int level = 0;
        QRect cells;
        double fx = 1;  // map pixels per level pixel
        double fy = 1;
        QPointF origin;
    };
    std::optional<Cells> cellsIn(const QRectF &clip, const MapFrame &frame, double devicePixelRatio) const;

    const MapTilePack &m_pack;
    MapTileCache m_tiles;
};
