/*
 * Draws a marker's two translucent discs once, sized for the pulse's widest scale, and leaves the
 * pulse to item scaling about the centre. place always sets the square's size and position, but
 * repaints only when the size or colour changed; setPulse only rescales.
 */
#include "app/scenes/map/canvas/MarkerHalo.h"

#include <QPainter>

MarkerHalo::MarkerHalo(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    setTransformOrigin(Center);
}

void MarkerHalo::place(QPointF centre, double markerSize, const QColor &color)
{
    // the outer disc at the pulse's widest, and a point to spare for its soft edge
    const double side = 1.5 * markerSize * widest + 2;
    setSize({side, side});
    setPosition(centre - QPointF(side / 2, side / 2));
    if (markerSize == m_markerSize && color == m_color)
        return;
    m_markerSize = markerSize;
    m_color = color;
    update();
}

void MarkerHalo::setPulse(double haloScale)
{
    // Dividing by widest shows the drawing at full size for a pulse of 1.3 and at about 0.77 of it
    // for 1.
    setScale(haloScale / widest);
}

void MarkerHalo::paint(QPainter *painter)
{
    QColor halo = m_color;
    halo.setAlphaF(0.2f);
    const QPointF centre(width() / 2, height() / 2);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(halo);
    for (const double diameter : {1.5 * m_markerSize * widest, m_markerSize * widest})
        painter->drawEllipse(centre, diameter / 2, diameter / 2);
}
