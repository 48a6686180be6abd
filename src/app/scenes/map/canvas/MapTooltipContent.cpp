/*
 * Turns a marker's state into its tool tip's text, colour, size and placement, as free functions
 * the presenter calls.
 */
#include "app/scenes/map/canvas/MapTooltipContent.h"

#include <cmath>

#include "resources/assets/Palette.h"
#include "text/Localized.h"

namespace {

constexpr double lift = MapConfiguration::pinSize / 2 + 8;
constexpr double screenMargin = 5;

}  // namespace

QString tooltipTextKey(const TooltipSubject &subject, bool anyConnected)
{
    // Connected wins over connecting, and both over anyConnected: any other marker reads switch_to
    // while some marker is connected, connect_to otherwise.
    if (subject.isConnected)
        return QStringLiteral("disconnect_from");
    if (subject.isConnecting)
        return QStringLiteral("connecting_to");
    if (anyConnected)
        return QStringLiteral("switch_to");
    return QStringLiteral("connect_to");
}

QString tooltipText(const TooltipSubject &subject, bool anyConnected)
{
    // The localized text gets one argument, the city and country joined by a comma.
    return localizedString(tooltipTextKey(subject, anyConnected),
                           {QString(subject.city + QStringLiteral(", ") + subject.country)});
}

QColor tooltipBackground(MarkerKind kind)
{
    // the desktop's system orange, green and blue, laid over the map a little see-through
    const Palette &palette = Palette::application();
    QColor background;
    switch (kind) {
    case MarkerKind::connecting:
        background = palette.screenColor(QStringLiteral("markerTipConnecting"));
        background.setAlphaF(0.9f);
        return background;
    case MarkerKind::connected:
        background = palette.screenColor(QStringLiteral("markerTipConnected"));
        background.setAlphaF(0.9f);
        return background;
    case MarkerKind::paused:
    // Paused and ordinary markers fall through to the ordinary colour, more see-through at 0.7.
    case MarkerKind::ordinary:
        break;
    }
    background = palette.screenColor(QStringLiteral("markerTipOrdinary"));
    background.setAlphaF(0.7f);
    return background;
}

QSizeF tooltipSize(QSizeF text)
{
    // Text measuring 101.3 by 14.2 gives a 132 by 25 tool tip.
    return {std::ceil(text.width()) + 30, std::ceil(text.height()) + 10};
}

QRectF tooltipGeometry(QPointF markerCentre, QSizeF size, std::optional<QRectF> screen)
{
    double x = markerCentre.x() - size.width() / 2;
    double y = markerCentre.y() - lift - size.height();
    if (screen) {
        if (x < screen->left())
            x = screen->left() + screenMargin;
        else if (x + size.width() > screen->right())
            x = screen->right() - size.width() - screenMargin;
        // Crossing the top flips the tip below the marker, its top one lift under the centre.
        if (y < screen->top())
            y = markerCentre.y() + lift;
    }
    return {QPointF(x, y), size};
}
