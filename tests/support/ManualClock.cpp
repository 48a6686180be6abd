#include "ManualClock.h"

#include <QCoreApplication>

class ManualTimer final : public ClockTimer
{
public:
    explicit ManualTimer(ManualClock &clock) : m_clock(clock) {}
    void start(std::chrono::milliseconds interval) override
    {
        m_interval = interval;
        m_deadline = m_clock.now().addMSecs(interval.count());
        m_active = true;
    }
    void stop() override { m_active = false; }
    bool isActive() const override { return m_active; }
    void setSingleShot(bool singleShot) override { m_singleShot = singleShot; }

    QDateTime deadline() const { return m_deadline; }
    void fire()
    {
        if (m_singleShot)
            m_active = false;
        else
            m_deadline = m_deadline.addMSecs(qMax<qint64>(1, m_interval.count()));
        emit timeout();
    }

private:
    ManualClock &m_clock;
    std::chrono::milliseconds m_interval{0};
    QDateTime m_deadline;
    bool m_active = false;
    bool m_singleShot = true;
};

ManualClock::ManualClock(QDateTime start)
    : m_now(std::move(start))
{
}

// Time runs on past the test's end: whatever still waits on a timer of this clock wakes, finds
// its service gone and ends, instead of staying suspended (and leaked) for ever.
ManualClock::~ManualClock()
{
    while (ManualTimer *next = nextDue(std::nullopt)) {
        next->stop();  // once: a repeating timer does not fire for ever
        m_now = qMax(m_now, next->deadline());
        emit next->timeout();
    }
}

ManualTimer *ManualClock::nextDue(std::optional<QDateTime> until)
{
    m_timers.removeAll(nullptr);
    ManualTimer *next = nullptr;
    for (const auto &timer : m_timers) {
        auto *manual = static_cast<ManualTimer *>(timer.data());
        if (manual->isActive() && (!until || manual->deadline() <= *until)
            && (!next || manual->deadline() < next->deadline()))
            next = manual;
    }
    return next;
}

std::unique_ptr<ClockTimer> ManualClock::createTimer()
{
    auto timer = std::make_unique<ManualTimer>(*this);
    m_timers.append(timer.get());
    return timer;
}

int ManualClock::activeTimers() const
{
    int count = 0;
    for (const auto &timer : m_timers)
        count += timer && timer->isActive();
    return count;
}

void ManualClock::advance(std::chrono::milliseconds duration)
{
    const QDateTime end = m_now.addMSecs(duration.count());
    for (;;) {
        QCoreApplication::processEvents();
        ManualTimer *next = nextDue(end);
        if (!next)
            break;
        m_now = qMax(m_now, next->deadline());
        next->fire();
    }
    m_now = end;
    QCoreApplication::processEvents();
}
