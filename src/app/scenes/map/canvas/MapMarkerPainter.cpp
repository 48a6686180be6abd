#include "app/scenes/map/canvas/MapMarkerPainter.h"

#include <QPainter>

#include "resources/assets/Palette.h"

namespace {

// half the widest marker it draws (a hovered connected one), and a point to spare; halos are items
constexpr double drawReach = 26 * 1.25 / 2 + 1;

}  // namespace

QColor MapMarkerPainter::color(MarkerKind kind)
{
    const QString name = kind == MarkerKind::paused ? QStringLiteral("yellow") : QStringLiteral("mainGreen");
    return Palette::application().color(name);
}

void MapMarkerPainter::draw(QPainter &painter, const QRectF &clip, const MapFrame &frame,
                            const std::vector<PlacedMarker> &placed, const QHash<QUuid, double> &sizes,
                            const std::optional<QUuid> &hovered, double devicePixelRatio)
{
    // bitmap pixel to item position (y down) in one multiply and add per axis
    const double scale = frame.scale;
    const QPointF origin = frame.itemOrigin();
    const QRectF reach = clip.adjusted(-drawReach, -drawReach, drawReach, drawReach);
    const bool sized = !sizes.isEmpty();
    // most markers share one sprite: look it up again only when the size or hover changes
    const QImage *sprite = nullptr;
    double spriteSize = -1;
    bool spriteHovered = false;
    QPointF spriteHalf;
    for (const PlacedMarker &marker : placed) {
        const QPointF centre = origin + scale * marker.pixel;
        if (!reach.contains(centre))
            continue;
        const double fallback = MarkerSizes::fallback(marker.kind);
        const double size = sized ? sizes.value(marker.id, fallback) : fallback;
        if (marker.kind == MarkerKind::paused || marker.kind == MarkerKind::connected) {
            drawConnectedStyle(painter, centre, marker.kind, size);
            continue;
        }
        const bool isHovered = hovered == marker.id;
        if (!sprite || size != spriteSize || isHovered != spriteHovered) {
            sprite = &m_sprites.plain(size, isHovered, devicePixelRatio);
            spriteSize = size;
            spriteHovered = isHovered;
            const double half = sprite->width() / sprite->devicePixelRatio() / 2;
            spriteHalf = QPointF(half, half);
        }
        painter.drawImage((centre - spriteHalf).toPoint(), *sprite);
    }
}

void MapMarkerPainter::drawConnectedStyle(QPainter &painter, QPointF centre, MarkerKind kind, double size)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color(kind));
    painter.drawEllipse(centre, 0.2 * size, 0.2 * size);
    painter.restore();
}
