/*
 * Provides a clock for journey tests that can jump ahead of wall time. ClientClock keeps every
 * timer it creates in a list of guarded pointers, and each ClientTimer records the clock time at
 * which it falls due. jump grows the offset and re-arms each running timer, so a timer whose due
 * time has passed fires at once. hasTimerDueBetween asks each timer what is left of its wait, and
 * retire stops them all and makes later starts do nothing.
 */
#include "ClientClock.h"

#include <QTimer>
#include <algorithm>
#include <optional>

// A precise wall-time timer that knows when it falls due on its clock, so a jump can bring it on.
class ClientTimer final : public ClockTimer
{
public:
    explicit ClientTimer(ClientClock &clock)
        : m_clock(clock)
    {
        m_timer.setSingleShot(true);
        m_timer.setTimerType(Qt::PreciseTimer);
        connect(&m_timer, &QTimer::timeout, this, &ClientTimer::fire);
    }
    void start(std::chrono::milliseconds interval) override
    {
        // Once the clock is retired, start is ignored, so no timer comes back to life.
        if (m_clock.isRetired())
            return;
        m_interval = interval;
        // The due time is taken on the clock's own time, so rearm can compare it after a jump.
        m_due = m_clock.now().addMSecs(interval.count());
        m_timer.start(interval);
    }
    void stop() override { m_timer.stop(); }
    bool isActive() const override { return m_timer.isActive(); }
    void setSingleShot(bool singleShot) override { m_singleShot = singleShot; }
    // What is left of the wait, while the timer runs.
    std::optional<std::chrono::milliseconds> left() const
    {
        if (!m_timer.isActive())
            return std::nullopt;
        // Negative if the due time has passed but the timer has not fired yet.
        return std::chrono::milliseconds(m_clock.now().msecsTo(m_due));
    }

    // Time moved: fall due now or wait what is left.
    void rearm()
    {
        if (!m_timer.isActive())
            return;
        const qint64 left = m_clock.now().msecsTo(m_due);
        // For example, a 5 s timer 2 s in, then a 10 s jump: left is -7000, so it restarts at 0
        // and fires on the next event-loop pass. After a 1 s jump instead, it restarts for 2000
        // ms.
        m_timer.start(std::chrono::milliseconds(std::max<qint64>(left, 0)));
    }

private:
    void fire()
    {
        // Restarting before emitting means a slot that calls stop() ends the repetition.
        if (!m_singleShot)
            start(m_interval);
        emit timeout();
    }

    ClientClock &m_clock;
    QTimer m_timer;
    QDateTime m_due;
    std::chrono::milliseconds m_interval{0};
    bool m_singleShot = true;
};

std::unique_ptr<ClockTimer> ClientClock::createTimer()
{
    auto timer = std::make_unique<ClientTimer>(*this);
    // Pointers to destroyed timers have become null and are dropped here, so the list does not
    // keep growing.
    m_timers.removeAll(nullptr);
    m_timers.append(timer.get());
    return timer;
}

void ClientClock::jump(std::chrono::milliseconds duration)
{
    // After the offset grows, each running timer re-arms against the moved time.
    m_ahead += duration;
    for (const QPointer<ClientTimer> &timer : std::as_const(m_timers)) {
        if (timer)
            timer->rearm();
    }
}

bool ClientClock::hasTimerDueBetween(std::chrono::milliseconds from, std::chrono::milliseconds to) const
{
    return std::any_of(m_timers.begin(), m_timers.end(), [&](const QPointer<ClientTimer> &timer) {
        const auto left = timer ? timer->left() : std::nullopt;
        // Both ends of the range are inclusive; stopped or destroyed timers never match.
        return left && *left >= from && *left <= to;
    });
}

void ClientClock::retire()
{
    // The flag is set first, so a restart attempted while stopping is ignored.
    m_retired = true;
    for (const QPointer<ClientTimer> &timer : std::as_const(m_timers)) {
        if (timer)
            timer->stop();
    }
}
