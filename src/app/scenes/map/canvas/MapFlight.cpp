/*
 * Flies the camera offsets on a repeating timer from the injected clock, emitting one eased
 * position per frame at a fixed scale. When the counter reaches its frame total, the timer stops
 * and the course is cleared. start stops any earlier timer first, so only one course is live at a
 * time.
 */
#include "app/scenes/map/canvas/MapFlight.h"

#include <algorithm>
#include <chrono>

#include "app/scenes/map/canvas/MapAnimationSteps.h"
#include "app/scenes/map/canvas/MapTimer.h"
#include "foundation/clock/Clock.h"

MapFlight::MapFlight(Clock &clock)
    : m_clock(&clock)
{
}

MapFlight::~MapFlight() = default;

void MapFlight::start(QPointF from, QPointF to, double scale, double seconds)
{
    Course course{from, to, scale, flightFrameCount(seconds), 0};
    stopMapTimer(m_timer);
    m_course.reset();
    if (course.frames == 0) {
        // too short for one frame: straight to the target
        course.counter = course.frames = 1;
        m_course = course;
        tick();
        return;
    }
    m_timer = m_clock->createTimer();
    m_timer->setSingleShot(false);
    connect(m_timer.get(), &ClockTimer::timeout, this, &MapFlight::tick);
    // The interval splits the duration evenly: if 1 second yields 60 frames, each tick is
    // qRound(16.67) = 17 ms.
    m_timer->start(std::chrono::milliseconds(qRound(seconds * 1000 / course.frames)));
    m_course = course;
}

void MapFlight::tick()
{
    Course &course = *m_course;
    // The counter goes up before easing, so the first emitted frame is already one step along, and
    // the clamp keeps it at most frames.
    course.counter = std::min(course.counter + 1, course.frames);
    const double e = flightEasing(course.counter, course.frames);
    const QPointF at = course.from + e * (course.to - course.from);
    // Landing is decided before the signal goes out, and the course is cleared after it, so the
    // last frame is still emitted.
    const bool landed = course.counter >= course.frames;
    emit moved(course.scale, at.x(), at.y());
    if (landed) {
        stopMapTimer(m_timer);
        m_course.reset();
    }
}
