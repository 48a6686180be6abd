/*
 * Paints an SVG flag clipped to the item's circle, with a thin ring over its edge. setSource
 * replaces the renderer. Each paint scales the drawing to cover the circle and centres it before
 * stroking the ring.
 */
#include "app/controls/CircleImage.h"

#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>

namespace {
constexpr qreal kRingWidth = 0.5;

QString pathOf(const QUrl &url)
{
    // qrc URLs become ":" resource paths, and every other URL goes through toLocalFile.
    return url.scheme() == u"qrc" ? u':' + url.path() : url.toLocalFile();
}
} // namespace

CircleImage::CircleImage(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

CircleImage::~CircleImage() = default;

void CircleImage::setSource(const QUrl &source)
{
    if (m_source == source)
        return;
    m_source = source;
    // The old renderer is dropped before the new one loads, so an empty source leaves none and
    // paint skips the drawing.
    m_renderer.reset();
    if (!m_source.isEmpty())
        m_renderer = std::make_unique<QSvgRenderer>(pathOf(m_source));
    update();
    emit sourceChanged();
}

void CircleImage::setRingColor(const QColor &color)
{
    if (m_ringColor == color)
        return;
    m_ringColor = color;
    update();
    emit ringColorChanged();
}

void CircleImage::paint(QPainter *painter)
{
    const QRectF bounds(QPointF(), size());
    painter->setRenderHint(QPainter::Antialiasing);
    if (m_renderer && m_renderer->isValid()) {
        QPainterPath circle;
        circle.addEllipse(bounds);
        painter->save();
        painter->setClipPath(circle);
        // filled with its proportions kept: the longer side overflows and is cut
        QRectF target(QPointF(), QSizeF(m_renderer->defaultSize()).scaled(size(), Qt::KeepAspectRatioByExpanding));
        target.moveCenter(bounds.center());
        m_renderer->render(painter, target);
        painter->restore();
    }
    // The ring is stroked whether or not a drawing exists; with the default transparent colour it
    // shows nothing.
    painter->setPen(QPen(m_ringColor, kRingWidth));
    painter->setBrush(Qt::NoBrush);
    // inside the edge
    painter->drawEllipse(bounds.adjusted(kRingWidth / 2, kRingWidth / 2, -kRingWidth / 2, -kRingWidth / 2));
}
