#pragma once

#include <QObject>
#include <QPointF>
#include <memory>
#include <optional>

class Clock;
class ClockTimer;

// A camera flight: the offsets move from one place to another at a fixed scale, eased, one step
// per frame.
class MapFlight : public QObject
{
    Q_OBJECT
public:
    explicit MapFlight(Clock &clock);
    ~MapFlight() override;

    void setClock(Clock &clock) { m_clock = &clock; }

    // Flies the offsets from `from` to `to` over `seconds` in place of any flight under way; one
    // too short for a frame lands at once.
    void start(QPointF from, QPointF to, double scale, double seconds);
    bool isFlying() const { return m_course.has_value(); }

signals:
    // The camera of one frame.
    void moved(double scale, double xOffset, double yOffset);

private:
    struct Course
    {
        QPointF from;
        QPointF to;
        double scale = 0;
        int frames = 0;
        int counter = 0;
    };

    void tick();

    Clock *m_clock;
    std::optional<Course> m_course;
    std::unique_ptr<ClockTimer> m_timer;
};
