/*
 * Clamps and rescales the map camera's offsets, one axis at a time, with the same rules for width
 * and height. The update applies an optional new container size first, then the scale clamped to
 * its limits, re-anchoring the offsets when the scale really moves, and finally clamps the offsets
 * against the map's edges.
 */
#include "app/scenes/map/MapState.h"

#include <algorithm>
#include <cmath>

namespace {

double clampAxis(double offset, double containerLength, double mapLength, double scale)
{
    const double scaled = mapLength * scale;
    // Example: a 1000-long map at scale 0.5 is 500 long, which fits an 800-long container, so the
    // offset becomes 0 and the map is centred.
    if (scaled <= containerLength)
        return 0;
    const double edge = (scaled - containerLength) * 0.5;
    // Example: a 1000-long map at scale 1 in an 800-long container gives edge 100, so an offset of
    // 150 becomes 100 and -150 becomes -100.
    return std::min(edge, std::max(-edge, offset));
}

// Where the offset goes when the scale changes, keeping the fraction of the scaled map beyond
// the view's far edge.
double rescaledAxis(double offset, double containerLength, double mapLength, double oldScale, double newScale)
{
    const double oldScaled = mapLength * oldScale;
    const double scaled = mapLength * newScale;
    // When the old map fitted, there is no overflow to keep, and 0.5 places the new view at the
    // centre.
    const double fraction = oldScaled > containerLength ? ((oldScaled - containerLength) * 0.5 + offset) / oldScaled : 0.5;
    // Example: map 1000, container 800, offset 0, scale 1→2: fraction is (100+0)/1000 = 0.1, and
    // the new offset is 0.1·2000 − 600 = −400.
    return scaled > containerLength ? fraction * scaled - (scaled - containerLength) * 0.5 : 0;
}

} // namespace

void MapState::update(std::optional<double> newScale, std::optional<double> newXOffset,
                      std::optional<double> newYOffset, std::optional<QSizeF> newContainerSize)
{
    // The container size is set before the offsets are computed, so rescaling and clamping already
    // use the new size.
    if (newContainerSize)
        containerSize = *newContainerSize;
    const double oldScale = scale;
    double x = newXOffset.value_or(xOffset);
    double y = newYOffset.value_or(yOffset);
    if (newScale) {
        scale = std::max(minScale, std::min(*newScale, maxScale));
        if (std::abs(*newScale - oldScale) > 0.001) {
            x = rescaledAxis(xOffset, containerSize.width(), mapSize.width(), oldScale, scale);
            y = rescaledAxis(yOffset, containerSize.height(), mapSize.height(), oldScale, scale);
        }
    }
    // Clamping runs on every update, even when only the container changed.
    const QPointF clamped = constrainOffsets(x, y, scale, containerSize, mapSize);
    xOffset = clamped.x();
    yOffset = clamped.y();
}

QPointF MapState::constrainOffsets(double xOffset, double yOffset, double scale, QSizeF containerSize, QSizeF mapSize)
{
    return {clampAxis(xOffset, containerSize.width(), mapSize.width(), scale),
            clampAxis(yOffset, containerSize.height(), mapSize.height(), scale)};
}
