/*
 * Keeps two per-id tables, current sizes and target sizes, and moves the current sizes toward the
 * targets on a repeating easing timer, emitting resized whenever a tick changes one. A separate
 * pulse timer advances a PulseState and emits its halo scale. retarget and follow set targets,
 * keepOnly drops ids, and settle jumps straight to the targets. startEasing starts a timer only
 * while some marker still differs from its target, and the easing stops its own timer once no step
 * reports movement.
 */
#include "app/scenes/map/canvas/MapMarkerMotion.h"

#include <chrono>

#include "app/scenes/map/canvas/MapTimer.h"
#include "foundation/clock/Clock.h"

using namespace std::chrono_literals;

namespace {

constexpr auto easingInterval = 16ms;
constexpr auto pulseInterval = 33ms;

double targetSize(const PlacedMarker &marker, const std::optional<QUuid> &hovered)
{
    const double base = MarkerSizes::base(marker.kind);
    // Only the hovered marker's target grows: a base of 20 gives 20 × 1.25 = 25.
    return hovered == marker.id ? base * MarkerSizes::hoverGrowth : base;
}

}  // namespace

MapMarkerMotion::MapMarkerMotion(Clock &clock)
    : m_clock(&clock)
{
}

MapMarkerMotion::~MapMarkerMotion() = default;

void MapMarkerMotion::retarget(const std::vector<PlacedMarker> &placed, const std::optional<QUuid> &hovered)
{
    for (const PlacedMarker &marker : placed) {
        // insert overwrites, so a new hovered id also sends the previously hovered marker back to
        // its base.
        m_targetSizes.insert(marker.id, targetSize(marker, hovered));
        if (!m_currentSizes.contains(marker.id))
            m_currentSizes.insert(marker.id, MarkerSizes::base(marker.kind));
    }
}

void MapMarkerMotion::follow(const std::vector<PlacedMarker> &placed, const std::optional<QUuid> &hovered)
{
    for (const PlacedMarker &marker : placed) {
        if (m_currentSizes.contains(marker.id))
            m_targetSizes.insert(marker.id, targetSize(marker, hovered));
    }
}

void MapMarkerMotion::keepOnly(const QSet<QUuid> &ids)
{
    // Both tables are pruned, so settling and easingTick never compare a stale id.
    for (auto *sizes : {&m_currentSizes, &m_targetSizes})
        sizes->removeIf([&ids](const auto &entry) { return !ids.contains(entry.key()); });
}

bool MapMarkerMotion::settling() const
{
    for (auto it = m_currentSizes.cbegin(); it != m_currentSizes.cend(); ++it) {
        const auto target = m_targetSizes.constFind(it.key());
        // A size with no target is ignored here as in easingTick, so it never keeps the easing
        // running.
        if (target != m_targetSizes.constEnd() && *target != *it)
            return true;
    }
    return false;
}

void MapMarkerMotion::settle()
{
    // Copying the whole table also gives a current size to ids that had only a target.
    m_currentSizes = m_targetSizes;
}

void MapMarkerMotion::startEasing()
{
    if (!m_easingTimer && settling())
        startRepeating(m_easingTimer, easingInterval, &MapMarkerMotion::easingTick);
}

void MapMarkerMotion::startPulse()
{
    if (!m_pulseTimer)
        startRepeating(m_pulseTimer, pulseInterval, &MapMarkerMotion::pulseTick);
}

void MapMarkerMotion::endPulse()
{
    stopMapTimer(m_pulseTimer);
    // Resetting the pulse makes the next startPulse begin from PulseState's initial value.
    m_pulse = {};
}

void MapMarkerMotion::pause()
{
    stopMapTimer(m_pulseTimer);
    stopMapTimer(m_easingTimer);
}

void MapMarkerMotion::startRepeating(std::unique_ptr<ClockTimer> &timer, std::chrono::milliseconds interval,
                                     void (MapMarkerMotion::*tick)())
{
    timer = m_clock->createTimer();
    timer->setSingleShot(false);
    connect(timer.get(), &ClockTimer::timeout, this, tick);
    timer->start(interval);
}

void MapMarkerMotion::easingTick()
{
    bool moved = false;
    bool changed = false;
    for (auto it = m_currentSizes.begin(); it != m_currentSizes.end(); ++it) {
        const auto target = m_targetSizes.constFind(it.key());
        if (target == m_targetSizes.constEnd())
            continue;
        const SizeStep step = easeMarkerSize(*it, *target);
        // Changed and moved are tracked apart: only a real size change triggers a redraw, while
        // any reported movement keeps the timer alive.
        changed = changed || step.size != *it;
        *it = step.size;
        moved = moved || step.moved;
    }
    if (changed)
        emit resized();
    // The timer stops on the first tick where nothing moved; a later startEasing restarts it if a
    // target differs again.
    if (!moved)
        stopMapTimer(m_easingTimer);
}

void MapMarkerMotion::pulseTick()
{
    m_pulse.tick();
    emit pulsed(m_pulse.haloScale());
}
