#pragma once

#include <QObject>
#include <QPointF>
#include <QSizeF>
#include <QtQml/qqmlregistration.h>
#include <optional>

#include "app/scenes/map/MapConfiguration.h"

// The map camera: zoom, pan and the sizes they are clamped against. The offsets are the
// distance of the map's centre from the view's centre, y pointing up.
struct MapState
{
    Q_GADGET
    QML_VALUE_TYPE(mapState)
    Q_PROPERTY(double scale MEMBER scale)
    Q_PROPERTY(double xOffset MEMBER xOffset)
    Q_PROPERTY(double yOffset MEMBER yOffset)
    Q_PROPERTY(QSizeF containerSize MEMBER containerSize)
    Q_PROPERTY(QSizeF mapSize READ mapSizeValue)
    Q_PROPERTY(double minScale READ minScaleValue)
    Q_PROPERTY(double maxScale READ maxScaleValue)
public:
    double scale = 0.5;
    double xOffset = 0;
    double yOffset = 0;
    QSizeF containerSize{0, 0};
    // fixed for the life of a state
    QSizeF mapSize = MapConfiguration::mapSize;
    double minScale = 0.5;
    double maxScale = 2.0;

    // Any argument may be absent. A scale that moves by more than 0.001 keeps the map point under
    // the view's top-right corner in place and ignores the given offsets; the offsets are always
    // clamped so the map is panned no further than its edges.
    void update(std::optional<double> newScale, std::optional<double> newXOffset = std::nullopt,
                std::optional<double> newYOffset = std::nullopt, std::optional<QSizeF> newContainerSize = std::nullopt);

    // The offsets clamped so that a map longer than the container shows no space beyond its edges,
    // and a map that fits is centred.
    static QPointF constrainOffsets(double xOffset, double yOffset, double scale, QSizeF containerSize, QSizeF mapSize);

    QSizeF mapSizeValue() const { return mapSize; }
    double minScaleValue() const { return minScale; }
    double maxScaleValue() const { return maxScale; }

    bool operator==(const MapState &) const = default;
};
