#pragma once

#include <QPointF>
#include <optional>
#include <span>
#include <utility>

// Latitude and longitude (degrees) to pixels of the world-map bitmap (origin top-left, y down):
// normalised Mercator coordinates through a per-axis line fitted once to six control points.
class MapProjection
{
public:
    static constexpr double mapWidth = 8004;
    static constexpr double mapHeight = 4994;

    struct Calibration
    {
        double scaleX = 0;
        double offX = 0;
        double scaleY = 0;
        double offY = 0;
    };

    struct ControlPoint
    {
        double lat = 0;
        double lon = 0;
        double x = 0;
        double y = 0;
    };

    static MapProjection &shared();

    // Fitted on the first read, then kept for the life of the process.
    const Calibration &worldMapCalibration();

    static Calibration calibrateMercator(std::span<const ControlPoint> controlPoints);
    // Least squares of a straight line: (slope, intercept).
    static std::pair<double, double> calculateLinearCoefficients(std::span<const double> independent,
                                                                 std::span<const double> dependent);
    // (nx, ny): 0 to 1 across from 180° W, 0.5 on the equator, smaller to the north.
    static QPointF normalised(double latitude, double longitude);

    // The bitmap pixel, unchecked: latitude -90 gives an infinite y, beyond ±90 NaN.
    QPointF project(double latitude, double longitude);

private:
    std::optional<Calibration> m_calibration;
};

// The bitmap pixel of a coordinate when both its components are finite; nothing for a coordinate
// that cannot be placed (latitude -90, beyond ±90, NaN or infinite input), which the canvas skips.
std::optional<QPointF> projectedPixel(double latitude, double longitude);
