#pragma once

// The frame arithmetic of the map's animations, apart from their timers.

// One tick (1/60 s) of the hover-size easing: halfway to the target, snapping once within 0.1.
struct SizeStep
{
    double size = 0;
    bool moved = false;
};
SizeStep easeMarkerSize(double current, double target);

// The halo's pulse: the phase sweeps 0 to 1 and back in 1.2 s at 30 ticks a second.
struct PulseState
{
    double phase = 0;
    double direction = 1;
    bool operator==(const PulseState &) const = default;

    void tick();
    // Halo scale, 1 to 1.3.
    double haloScale() const { return 1 + 0.3 * phase; }
};

// Smoothstep easing of the animated zoom's frame `frame` of `frames` (1-based).
double zoomEasing(int frame, int frames);

// The camera flight: frames in a flight of `seconds` at 60 a second (none below one frame or for
// a duration that is not finite), and the cosine easing of frame `frame`.
int flightFrameCount(double seconds);
double flightEasing(int frame, int frames);
