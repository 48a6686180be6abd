/*
 * Per-frame arithmetic of the map's animations: each call returns the next value from current
 * values or frame counters and holds no timer.
 */
#include "app/scenes/map/canvas/MapAnimationSteps.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double easingTick = 1.0 / 60;
constexpr double easingDuration = 0.2;
constexpr double pulseTicksPerSecond = 30;
constexpr double pulseDuration = 1.2;

}  // namespace

SizeStep easeMarkerSize(double current, double target)
{
    const double diff = target - current;
    if (std::abs(diff) > 0.1)
        return {current + diff * (easingTick / easingDuration) * 6, true};
    return {target, false};
}

void PulseState::tick()
{
    // Moves 1/36 per tick and turns at each end.
    phase += direction / (pulseTicksPerSecond * pulseDuration);
    if (phase >= 1) {
        phase = 1;
        direction = -1;
    } else if (phase <= 0) {
        phase = 0;
        direction = 1;
    }
}

double zoomEasing(int frame, int frames)
{
    const double t = std::min(1.0, double(frame) / frames);
    return (3 - 2 * t) * t * t;
}

int flightFrameCount(double seconds)
{
    if (!std::isfinite(seconds) || seconds * 60 < 1)
        return 0;
    // 0.7 s gives 42 frames; 0.01 s gives none.
    return int(60 * seconds);
}

double flightEasing(int frame, int frames)
{
    const double t = std::min(1.0, double(frame) / frames);
    return (1 - std::cos(std::numbers::pi * t)) / 2;
}
