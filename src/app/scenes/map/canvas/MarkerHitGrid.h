#pragma once

#include <QPointF>
#include <QSizeF>
#include <optional>
#include <vector>

#include "app/scenes/map/canvas/MapCanvasGeometry.h"

// The hit test over many markers: markers bucketed by bitmap pixel, so a point looks at the few
// near it, and the first marker in list order whose square holds the point wins, as in a scan of
// the whole list.
class MarkerHitGrid
{
public:
    struct Marker
    {
        QPointF pixel;  // finite
        double side = 0;
        int index = 0;  // position in the marker list, ascending
    };

    explicit MarkerHitGrid(QSizeF imageSize, double cellSize = 64);

    void rebuild(std::vector<Marker> markers);
    // The list index of the marker hit at `point` (canvas points, y up).
    std::optional<int> find(QPointF point, const MapFrame &frame) const;

private:
    int column(double x) const;
    int row(double y) const;

    double m_cellSize;
    int m_columns;
    int m_rows;
    double m_largestHalfSide = 0;
    std::vector<Marker> m_markers;
    std::vector<int> m_cellStart;  // per cell, its first entry in m_entries; one more at the end
    std::vector<int> m_entries;    // positions in m_markers, ascending within a cell
};
