/*
 * A QML item that reads its image once whenever the source changes. paint scales the image to
 * cover the item and clips it to a rounded rectangle of the set radius.
 */
#include "app/scenes/statistics/RoundedImage.h"

#include <QImageReader>
#include <QPainter>
#include <QPainterPath>

namespace {

QString localPath(const QUrl &url)
{
    // QImageReader takes paths, so qrc URLs become ":" resource paths and local file URLs become
    // file paths; any other URL is passed as its text.
    if (url.scheme() == QLatin1String("qrc"))
        return QLatin1Char(':') + url.path();
    return url.isLocalFile() ? url.toLocalFile() : url.toString();
}

} // namespace

RoundedImage::RoundedImage(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void RoundedImage::setSource(const QUrl &source)
{
    if (m_source == source)
        return;
    m_source = source;
    // Cleared first, so an empty or unreadable source leaves no old image behind and ready reads
    // false.
    m_image = QImage();
    if (!source.isEmpty()) {
        QImageReader reader(localPath(source));
        // vector flags are read large enough for any screen's scale
        if (reader.format() == "svg")
            reader.setScaledSize(QSize(96, 96 * reader.size().height() / qMax(1, reader.size().width())));
        m_image = reader.read();
    }
    emit sourceChanged();
    update();
}

void RoundedImage::setRadius(qreal radius)
{
    if (qFuzzyCompare(m_radius, radius))
        return;
    m_radius = radius;
    emit radiusChanged();
    update();
}

void RoundedImage::paint(QPainter *painter)
{
    if (m_image.isNull() || width() <= 0 || height() <= 0)
        return;
    const QRectF bounds(0, 0, width(), height());
    QPainterPath clip;
    clip.addRoundedRect(bounds, m_radius, m_radius);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->setClipPath(clip);
    // fill: the image's shorter side meets the item, the rest is cut
    const qreal scale = qMax(width() / m_image.width(), height() / m_image.height());
    const QSizeF drawn(m_image.width() * scale, m_image.height() * scale);
    painter->drawImage(QRectF(QPointF((width() - drawn.width()) / 2, (height() - drawn.height()) / 2), drawn), m_image);
}
