#pragma once

#include <QColor>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <optional>

#include "app/scenes/map/canvas/MapCanvasGeometry.h"

// What a marker's tool tip says: what a click would do, with the marker's city and country.
struct TooltipSubject
{
    bool isConnected = false;
    bool isConnecting = false;
    MarkerKind kind = MarkerKind::ordinary;
    QString city;
    QString country;
};

// The "Localizable" key of the tool tip; `anyConnected` tells whether some marker is connected.
QString tooltipTextKey(const TooltipSubject &subject, bool anyConnected);
QString tooltipText(const TooltipSubject &subject, bool anyConnected);
QColor tooltipBackground(MarkerKind kind);

// The tool tip's size around a text measuring `text` points.
QSizeF tooltipSize(QSizeF text);

// Where the tool tip goes in global coordinates (y down) for a marker centred at `markerCentre`:
// centred above it with its bottom 16 points over the centre, or below when that would cross the
// top of `screen`, kept 5 points inside the screen's sides. Without a screen it is not moved.
QRectF tooltipGeometry(QPointF markerCentre, QSizeF size, std::optional<QRectF> screen);
