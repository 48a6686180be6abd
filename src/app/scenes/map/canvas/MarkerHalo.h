#pragma once

#include <QColor>
#include <QQuickPaintedItem>

// The halo of a connected or paused marker: two discs of its colour at a fifth of its opacity,
// the outer one half again as wide. It is drawn once at its widest and the pulse only scales it,
// so a pulse redraws no pixel of the map under it.
class MarkerHalo : public QQuickPaintedItem
{
    Q_OBJECT
public:
    static constexpr double widest = 1.3;

    explicit MarkerHalo(QQuickItem *parent);

    // Centred on `centre` (item coordinates of the parent) for a marker of `markerSize` points.
    void place(QPointF centre, double markerSize, const QColor &color);
    // The pulse's scale of the halo, 1 to 1.3.
    void setPulse(double haloScale);

    void paint(QPainter *painter) override;

private:
    double m_markerSize = 0;
    QColor m_color;
};
