#pragma once

#include <QHash>
#include <QImage>

// The plain markers, drawn once per size and hover at the screen's pixel ratio: most markers on
// the map share one.
class MarkerSprites
{
public:
    // The disc of `size` points, brighter when `hovered`, filling its square edge to edge.
    const QImage &plain(double size, bool hovered, double devicePixelRatio);

private:
    QHash<int, QImage> m_sprites;  // by quarter-point diameter and hover
    double m_ratio = 0;
};
