#pragma once

#include <QList>
#include <QPointer>
#include <functional>

#include "foundation/clock/Clock.h"
#include "tests/support/Harness.h"

// A clock that moves only when the test advances it; its timers fire in deadline order.
class ManualClock final : public Clock
{
public:
    explicit ManualClock(QDateTime start = QDateTime(QDate(2026, 1, 1), QTime(12, 0), Qt::UTC));
    ~ManualClock() override;

    QDateTime now() const override { return m_now; }
    std::unique_ptr<ClockTimer> createTimer() override;

    // Moves time forward, firing every timer that falls due on the way, and then
    // runs the event loop once so the coroutines they wake can go on.
    void advance(std::chrono::milliseconds duration);
    // Without moving time: runs the event loop and fires every timer due by now, until `condition`
    // holds or `timeout` (real time) passes; returns the condition.
    bool settleUntil(const std::function<bool()> &condition, std::chrono::milliseconds timeout = 5s);
    // Awaits `task` as awaitOutcome does, firing the timers due by now meanwhile.
    template <typename T>
    Outcome<T> settle(QCoro::Task<T> task)
    {
        auto outcome = std::make_shared<Outcome<T>>();
        auto runner = detail::captureOutcome<T>(std::move(task), outcome);
        settleUntil([&] { return outcome->finished; });
        return *outcome;
    }
    void setNow(const QDateTime &now) { m_now = now; }
    int activeTimers() const;
    // How long until the next active timer falls due; none when no timer is active.
    std::optional<std::chrono::milliseconds> nextTimeout() const;

private:
    friend class ManualTimer;
    QDateTime m_now;
    QList<QPointer<ClockTimer>> m_timers;
};
