#pragma once

#include <QHash>
#include <QObject>
#include <QSet>
#include <QUuid>
#include <chrono>
#include <memory>
#include <optional>
#include <vector>

#include "app/scenes/map/canvas/MapAnimationSteps.h"
#include "app/scenes/map/canvas/MapCanvasGeometry.h"

class Clock;
class ClockTimer;

// The markers' sizes easing toward their hover targets, and the halo's pulse: each on a timer of
// its own that its owner starts only while the map is shown.
class MapMarkerMotion : public QObject
{
    Q_OBJECT
public:
    explicit MapMarkerMotion(Clock &clock);
    ~MapMarkerMotion() override;

    void setClock(Clock &clock) { m_clock = &clock; }

    // Aims every placed marker at its base size, grown for the one `hovered`; a marker new to
    // the sizes starts at its base.
    void retarget(const std::vector<PlacedMarker> &placed, const std::optional<QUuid> &hovered);
    // Aims only the markers that already have a size, so a marker whose state changed grows or
    // shrinks without waiting for the pointer; the others keep being drawn at their kind's size.
    void follow(const std::vector<PlacedMarker> &placed, const std::optional<QUuid> &hovered);
    // Forgets the sizes of markers not in `ids`: they are never read again.
    void keepOnly(const QSet<QUuid> &ids);
    // Whether a marker's size is still on its way to its target.
    bool settling() const;
    // Puts every marker at its target at once.
    void settle();
    // The markers' current sizes, by id.
    const QHash<QUuid, double> &sizes() const { return m_currentSizes; }

    // Eases the sizes until they settle; at rest it stays stopped.
    void startEasing();
    void startPulse();
    // Stops the pulse and puts it back at its start.
    void endPulse();
    // Stops both timers where they are.
    void pause();

    const PulseState &pulse() const { return m_pulse; }
    bool isPulsing() const { return bool(m_pulseTimer); }
    bool isEasing() const { return bool(m_easingTimer); }

signals:
    // A size changed on a tick of the easing.
    void resized();
    void pulsed(double haloScale);

private:
    void startRepeating(std::unique_ptr<ClockTimer> &timer, std::chrono::milliseconds interval,
                        void (MapMarkerMotion::*tick)());
    void easingTick();
    void pulseTick();

    Clock *m_clock;
    QHash<QUuid, double> m_currentSizes;
    QHash<QUuid, double> m_targetSizes;
    std::unique_ptr<ClockTimer> m_easingTimer;
    PulseState m_pulse;
    std::unique_ptr<ClockTimer> m_pulseTimer;
};
