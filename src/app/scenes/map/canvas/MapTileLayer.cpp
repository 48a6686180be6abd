/*
 * Chooses a tile level from the camera's scale, finds that level's tiles under the clip and draws
 * each one where the frame places the map. prefetch() and draw() share cellsIn(), so a prefetch of
 * the same area decodes exactly the tiles the draw will ask for.
 */
#include "app/scenes/map/canvas/MapTileLayer.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "app/scenes/map/canvas/MapCanvasGeometry.h"
#include "app/scenes/map/canvas/MapTilePack.h"

std::optional<MapTileLayer::Cells> MapTileLayer::cellsIn(const QRectF &clip, const MapFrame &frame,
                                                         double devicePixelRatio) const
{
    const double scale = frame.scale;
    if (!m_pack.isValid() || !(scale > 0))
        return std::nullopt;
    // the smallest level still as fine as the screen's pixels
    const int level = std::clamp(int(std::floor(std::log2(1 / (scale * devicePixelRatio)) + 1e-9)), 0,
                                 MapTilePack::levelCount - 1);
    // The level above, traced: scale 0.25 at ratio 2 gives log2(2) = 1, level 1; scale 1 at ratio
    // 2 gives -1, clamped to 0; scale 0.1 at ratio 1 gives 3.3, clamped to 2.
    const QSize levelSize = m_pack.levelSize(level);
    // fx and fy turn level pixels back into map pixels: a 4096-wide map at a 2048-wide level gives
    // fx = 2.
    const double fx = frame.imageSize.width() / levelSize.width(), fy = frame.imageSize.height() / levelSize.height();
    const QPointF origin = frame.itemOrigin();
    const double left = origin.x(), top = origin.y();
    const int tile = MapTilePack::tileSize;
    // Item x to column: origin left -212, clip left 300, scale 0.25 and fx 2 give (300 + 212) /
    // 0.5 / 256 = 4. A clip off the map can leave first past last, and the loops then draw
    // nothing.
    const int firstColumn = std::max(0, int(std::floor((clip.left() - left) / (scale * fx) / tile)));
    const int lastColumn = std::min(m_pack.columns(level) - 1, int(std::floor((clip.right() - left) / (scale * fx) / tile)));
    const int firstRow = std::max(0, int(std::floor((clip.top() - top) / (scale * fy) / tile)));
    const int lastRow = std::min(m_pack.rows(level) - 1, int(std::floor((clip.bottom() - top) / (scale * fy) / tile)));
    return Cells{level, QRect(QPoint(firstColumn, firstRow), QPoint(lastColumn, lastRow)), fx, fy, origin};
}

void MapTileLayer::prefetch(const QRectF &area, const MapFrame &frame, double devicePixelRatio)
{
    if (const std::optional<Cells> span = cellsIn(area, frame, devicePixelRatio))
        m_tiles.prefetch(span->level, span->cells);
}

void MapTileLayer::draw(QPainter &painter, const QRectF &clip, const MapFrame &frame, double devicePixelRatio,
                        bool moving)
{
    const std::optional<Cells> span = cellsIn(clip, frame, devicePixelRatio);
    if (!span)
        return;
    const int level = span->level;
    const double scale = frame.scale, fx = span->fx, fy = span->fy;
    const double left = span->origin.x(), top = span->origin.y();
    const auto itemX = [&](double levelX) { return qRound(left + scale * levelX * fx); };
    const auto itemY = [&](double levelY) { return qRound(top + scale * levelY * fy); };
    const int tile = MapTilePack::tileSize;
    // a moving map is scaled fast; once it settles it is drawn again, smoothly
    painter.setRenderHint(QPainter::SmoothPixmapTransform, !moving);
    // Stamps this draw's tiles so eviction keeps them.
    m_tiles.beginFrame();
    // Decodes every missing cell concurrently up front, so tile() below only looks them up.
    m_tiles.decode(level, span->cells);
    for (int row = span->cells.top(); row <= span->cells.bottom(); ++row) {
        for (int column = span->cells.left(); column <= span->cells.right(); ++column) {
            const QImage decoded = m_tiles.tile(level, column, row);
            if (decoded.isNull())
                continue;
            // edges rounded once, so neighbouring tiles meet without seams
            const int x0 = itemX(column * tile), x1 = itemX(column * tile + decoded.width());
            // An edge tile may be narrower than tileSize, hence the image's own size for the far
            // edge.
            const int y0 = itemY(row * tile), y1 = itemY(row * tile + decoded.height());
            painter.drawImage(QRect(x0, y0, x1 - x0, y1 - y0), decoded);
        }
    }
}
