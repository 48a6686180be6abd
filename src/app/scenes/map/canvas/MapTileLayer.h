#pragma once

#include <QRectF>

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

    const MapTileCache &cache() const { return m_tiles; }

private:
    const MapTilePack &m_pack;
    MapTileCache m_tiles;
};
