/*
 * Simulated time for tests: ManualClock keeps the current instant and the ManualTimers it created,
 * watched through QPointer so that destroyed timers drop out. A timer only records a deadline
 * measured from the clock's now, and nothing fires until advance or settleUntil walks the timers.
 * They fire the earliest due timer, one at a time, and run the event loop between firings.
 */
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
    // A repeating timer moves its deadline by at least 1 ms, so a zero interval cannot refire
    // forever at one instant within a single advance.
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

ManualClock::~ManualClock() = default;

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

std::optional<std::chrono::milliseconds> ManualClock::nextTimeout() const
{
    std::optional<std::chrono::milliseconds> next;
    for (const auto &timer : m_timers) {
        if (!timer || !timer->isActive())
            continue;
        // This is negative when a deadline has already passed, for example for a timer started
        // before setNow moved time forward.
        const std::chrono::milliseconds left(m_now.msecsTo(static_cast<ManualTimer *>(timer.data())->deadline()));
        if (!next || left < *next)
            next = left;
    }
    return next;
}

void ManualClock::advance(std::chrono::milliseconds duration)
{
    const QDateTime end = m_now.addMSecs(duration.count());
    for (;;) {
        QCoreApplication::processEvents();
        // Destroyed timers leave null QPointers, and removing them keeps the static_casts below
        // away from nulls.
        m_timers.removeAll(nullptr);
        ManualTimer *next = nullptr;
        for (const auto &timer : m_timers) {
            auto *manual = static_cast<ManualTimer *>(timer.data());
            if (manual->isActive() && manual->deadline() <= end
                && (!next || manual->deadline() < next->deadline()))
                next = manual;
        }
        if (!next)
            break;
        // qMax keeps time from moving backwards when a deadline already lies before now.
        m_now = qMax(m_now, next->deadline());
        next->fire();
    }
    m_now = end;
    QCoreApplication::processEvents();
}

bool ManualClock::settleUntil(const std::function<bool()> &condition, std::chrono::milliseconds timeout)
{
    return waitUntil(
        [&] {
            advance(std::chrono::milliseconds::zero());
            return condition();
        },
        timeout);
}
