/*
 * Files markers into a grid of square cells over the bitmap with a counting sort, then answers
 * point queries by scanning only the cells within reach of the point. rebuild must run before find
 * sees any marker. find converts the point to a bitmap pixel through the frame and tests each
 * candidate against its exact hit square. It keeps the lowest list position and returns that
 * marker's index.
 */
#include "app/scenes/map/canvas/MarkerHitGrid.h"

#include <algorithm>
#include <cmath>

MarkerHitGrid::MarkerHitGrid(QSizeF imageSize, double cellSize)
    : m_cellSize(cellSize),
      m_columns(std::max(1, int(std::ceil(imageSize.width() / cellSize)))),
      m_rows(std::max(1, int(std::ceil(imageSize.height() / cellSize))))
{
    // Every cell starts empty, so the table is consistent before the first rebuild.
    m_cellStart.assign(size_t(m_columns * m_rows + 1), 0);
}

// Pixels beyond the bitmap fall in its edge cells, both when filed and when looked up.
int MarkerHitGrid::column(double x) const
{
    return int(std::clamp(std::floor(x / m_cellSize), 0.0, double(m_columns - 1)));
}

int MarkerHitGrid::row(double y) const
{
    return int(std::clamp(std::floor(y / m_cellSize), 0.0, double(m_rows - 1)));
}

void MarkerHitGrid::rebuild(std::vector<Marker> markers)
{
    m_markers = std::move(markers);
    m_largestHalfSide = 0;
    std::vector<int> counts(size_t(m_columns * m_rows), 0);
    std::vector<int> cellOf(m_markers.size());
    for (size_t i = 0; i < m_markers.size(); ++i) {
        cellOf[i] = row(m_markers[i].pixel.y()) * m_columns + column(m_markers[i].pixel.x());
        ++counts[size_t(cellOf[i])];
        // The widest marker sets how far find must look around a point.
        m_largestHalfSide = std::max(m_largestHalfSide, m_markers[i].side / 2);
    }
    m_cellStart.assign(counts.size() + 1, 0);
    for (size_t cell = 0; cell < counts.size(); ++cell)
        m_cellStart[cell + 1] = m_cellStart[cell] + counts[cell];
    m_entries.assign(m_markers.size(), 0);
    // Each cell's write cursor. Filing markers in list order keeps each cell's entries ascending.
    std::vector<int> fill(m_cellStart.begin(), m_cellStart.end() - 1);
    for (size_t i = 0; i < m_markers.size(); ++i)
        m_entries[size_t(fill[size_t(cellOf[i])]++)] = int(i);
}

std::optional<int> MarkerHitGrid::find(QPointF point, const MapFrame &frame) const
{
    // The negated test also turns away a NaN scale.
    if (m_markers.empty() || !(frame.scale > 0))
        return std::nullopt;
    const QPointF pixel = frame.pixelAt(point);
    // A marker can hit only within its half side of the point, in view points; a little slack
    // for rounding, the exact test decides.
    const double reach = m_largestHalfSide / frame.scale * 1.001 + 1e-6;
    const int firstColumn = column(pixel.x() - reach), lastColumn = column(pixel.x() + reach);
    const int firstRow = row(pixel.y() - reach), lastRow = row(pixel.y() + reach);
    int best = -1;
    for (int r = firstRow; r <= lastRow; ++r) {
        for (int c = firstColumn; c <= lastColumn; ++c) {
            const int cell = r * m_columns + c;
            for (int e = m_cellStart[size_t(cell)]; e < m_cellStart[size_t(cell) + 1]; ++e) {
                const int position = m_entries[size_t(e)];
                // Entries ascend within a cell, so once one reaches the best found so far, none
                // after it can win.
                if (best >= 0 && position >= best)
                    break;
                const Marker &marker = m_markers[size_t(position)];
                if (hitSquareContains(frame.canvasPoint(marker.pixel), marker.side, point)) {
                    best = position;
                    // The first hit in a cell is that cell's lowest position; other cells may
                    // still hold a lower one.
                    break;
                }
            }
        }
    }
    if (best < 0)
        return std::nullopt;
    return m_markers[size_t(best)].index;
}
