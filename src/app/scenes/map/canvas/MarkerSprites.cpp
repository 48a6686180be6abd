/*
 * Caches one antialiased disc image per rounded size and hover state, drawn at the current device
 * pixel ratio. A different ratio empties the cache, so every sprite is drawn again at the new
 * ratio.
 */
#include "app/scenes/map/canvas/MarkerSprites.h"

#include <QColor>
#include <QPainter>
#include <cmath>

#include "resources/assets/Palette.h"


const QImage &MarkerSprites::plain(double size, bool hovered, double devicePixelRatio)
{
    if (devicePixelRatio != m_ratio) {
        m_sprites.clear();
        m_ratio = devicePixelRatio;
    }
    const int quarters = qRound(size * 4);
    // Size rounds to the nearest quarter point and hover takes the low bit: size 10.1 hovered
    // gives quarters 40 and key 81.
    const int key = quarters * 2 + (hovered ? 1 : 0);
    auto found = m_sprites.find(key);
    if (found != m_sprites.end())
        return *found;
    const double diameter = quarters / 4.0;
    // the disc fills its square edge to edge, its soft rim included
    const int side = int(std::ceil(diameter * m_ratio));
    QImage sprite(side, side, QImage::Format_ARGB32_Premultiplied);
    sprite.fill(Qt::transparent);
    sprite.setDevicePixelRatio(m_ratio);
    QPainter painter(&sprite);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const QPointF centre(side / m_ratio / 2, side / m_ratio / 2);
    const QColor systemBlue = Palette::application().screenColor(QStringLiteral("systemBlue"));
    QColor outer = systemBlue;
    outer.setAlphaF(hovered ? 0.8f : 0.5f);
    painter.setBrush(outer);
    painter.drawEllipse(centre, diameter / 2, diameter / 2);
    painter.setBrush(systemBlue);
    // The solid core is a third of the disc's diameter, drawn over the translucent outer disc.
    painter.drawEllipse(centre, 0.33 * diameter / 2, 0.33 * diameter / 2);
    painter.end();
    return *m_sprites.insert(key, sprite);
}
