/*
 * Paints an SVG or a bitmap cropped to the item's circle, plus an optional edge one device pixel
 * wide. setSource chooses the loader by the ".svg" ending of the local path and keeps at most one
 * of the two images. paint covers the circle with whichever image is loaded, then fills the band
 * between the circle and a slightly smaller one.
 */
#include "app/controls/RoundImage.h"

#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>

namespace {
QString localPath(const QUrl &url)
{
    if (url.scheme() == QLatin1String("qrc"))
        return u':' + url.path();
    // A remote URL gives an empty path, so nothing is loaded for it.
    return url.isLocalFile() ? url.toLocalFile() : QString();
}
} // namespace

RoundImage::RoundImage(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

RoundImage::~RoundImage() = default;

void RoundImage::setSource(const QUrl &source)
{
    if (m_source == source)
        return;
    m_source = source;
    m_svg.reset();
    m_bitmap = {};
    const QString path = localPath(source);
    if (path.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive)) {
        m_svg = std::make_unique<QSvgRenderer>(path);
        // An unreadable SVG is discarded, so isNull reports an empty circle.
        if (!m_svg->isValid())
            m_svg.reset();
    } else if (!path.isEmpty()) {
        m_bitmap.load(path);
    }
    update();
    emit sourceChanged();
}

void RoundImage::setEdgeColor(const QColor &color)
{
    if (m_edgeColor == color)
        return;
    m_edgeColor = color;
    update();
    emit edgeColorChanged();
}

bool RoundImage::isNull() const
{
    return !m_svg && m_bitmap.isNull();
}

void RoundImage::paint(QPainter *painter)
{
    const QRectF bounds(QPointF(), size());
    QPainterPath circle;
    circle.addEllipse(bounds);
    if (!isNull()) {
        painter->save();
        painter->setClipPath(circle);
        painter->setRenderHint(QPainter::SmoothPixmapTransform);
        const QSizeF own = m_svg ? QSizeF(m_svg->defaultSize()) : QSizeF(m_bitmap.size());
        // Example: a 100×50 bitmap in a 40×40 item becomes 80×40, and 20 units are cut from each
        // side.
        QRectF target(QPointF(), own.scaled(bounds.size(), Qt::KeepAspectRatioByExpanding));
        target.moveCenter(bounds.center());
        if (m_svg)
            m_svg->render(painter, target);
        else
            painter->drawImage(target, m_bitmap);
        painter->restore();
    }
    if (m_edgeColor.alpha() == 0)
        return;
    // a ring between the circle and one a device pixel inside it: a pen that wide would straddle
    // the circle and lose half of itself to the item's bounds
    const qreal pixel = 1 / painter->deviceTransform().m11();
    QPainterPath ring = circle;
    // With both ellipses in one path, the default odd-even fill leaves the inner disc empty, so
    // only the band is painted.
    ring.addEllipse(bounds.adjusted(pixel, pixel, -pixel, -pixel));
    painter->fillPath(ring, m_edgeColor);
}
