#include "app/scenes/map/canvas/MapProjection.h"

#include <array>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

// Six reference points pairing latitude and longitude with bitmap pixels; the per-axis fit uses
// them all, and at least two with distinct coordinates are needed for a finite slope.
constexpr std::array<MapProjection::ControlPoint, 6> controlPoints{{
    {52.2297, 21.0122, 4038.75, 2122.78},
    {40.7128, -74.006, 2166.75, 2451.18},
    {-41.2865, 174.7762, 7045.5, 4208.16},
    {-34.6037, -58.3816, 2468.25, 4038.54},
    {64.1835, -51.7216, 2614.5, 1668.19},
    {35.6895, 139.6917, 6358.5, 2576.63},
}};

}  // namespace

MapProjection &MapProjection::shared()
{
    static MapProjection projection;
    return projection;
}

const MapProjection::Calibration &MapProjection::worldMapCalibration()
{
    // The fit is computed lazily on first use and cached in the shared instance.
    if (!m_calibration)
        m_calibration = calibrateMercator(controlPoints);
    return *m_calibration;
}

MapProjection::Calibration MapProjection::calibrateMercator(std::span<const ControlPoint> points)
{
    std::vector<double> nx, ny, x, y;
    for (const ControlPoint &point : points) {
        const QPointF n = normalised(point.lat, point.lon);
        nx.push_back(n.x());
        ny.push_back(n.y());
        x.push_back(point.x);
        y.push_back(point.y);
    }
    // Each axis is fitted on its own: the x pixels against normalised longitude, and the y pixels
    // against normalised Mercator y.
    const auto [scaleX, offX] = calculateLinearCoefficients(nx, x);
    const auto [scaleY, offY] = calculateLinearCoefficients(ny, y);
    return {scaleX, offX, scaleY, offY};
}

std::pair<double, double> MapProjection::calculateLinearCoefficients(std::span<const double> independent,
                                                                     std::span<const double> dependent)
{
    const double n = double(independent.size());
    double sx = 0, sy = 0, sxy = 0, sxx = 0;
    for (size_t i = 0; i < independent.size(); ++i) {
        sx += independent[i];
        sy += dependent[i];
        sxy += independent[i] * dependent[i];
        sxx += independent[i] * independent[i];
    }
    // This is the closed-form ordinary least squares slope; the denominator is zero when every
    // independent value is equal, which gives an infinite or NaN result. For the points (0, 1) and
    // (1, 3), the slope is (2·3 − 1·4)/(2·1 − 1) = 2 and the intercept is (4 − 2)/2 = 1.
    const double slope = (n * sxy - sx * sy) / (n * sxx - sx * sx);
    return {slope, (sy - sx * slope) / n};
}

QPointF MapProjection::normalised(double latitude, double longitude)
{
    const double nx = (longitude + 180) / 360;
    // At latitude 0, t is π/4, tan is 1 and the log is 0, so ny is 0.5; at −90, t is 0 and the log
    // is −∞.
    const double t = latitude * std::numbers::pi / 180 * 0.5 + std::numbers::pi / 4;
    const double m = std::log(std::tan(t));
    return {nx, (1 - m / std::numbers::pi) * 0.5};
}

QPointF MapProjection::project(double latitude, double longitude)
{
    const QPointF n = normalised(latitude, longitude);
    const Calibration &calibration = worldMapCalibration();
    return {calibration.offX + calibration.scaleX * n.x(), calibration.offY + calibration.scaleY * n.y()};
}

std::optional<QPointF> projectedPixel(double latitude, double longitude)
{
    const QPointF pixel = MapProjection::shared().project(latitude, longitude);
    // Both components are checked because an infinite or NaN normalised value passes through the
    // linear map unchanged in kind.
    if (!std::isfinite(pixel.x()) || !std::isfinite(pixel.y()))
        return std::nullopt;
    return pixel;
}
