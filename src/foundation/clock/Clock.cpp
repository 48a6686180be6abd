/*
 * Supplies the process clock, backed by UTC wall time and precise single-shot QTimers, and the
 * sleep coroutine that every Clock shares. sleep gets its timer through the virtual createTimer,
 * so a test clock's timers drive it too. The destruction of the owner or of the container fires
 * that same timeout. watched then turns a gone container into ContainerGone.
 */
#include "foundation/clock/Clock.h"

#include <QTimer>
#include <qcorosignal.h>

namespace {

class SystemTimer final : public ClockTimer
{
public:
    SystemTimer()
    {
        m_timer.setSingleShot(true);
        m_timer.setTimerType(Qt::PreciseTimer);
        connect(&m_timer, &QTimer::timeout, this, &ClockTimer::timeout);
    }
    void start(std::chrono::milliseconds interval) override { m_timer.start(interval); }
    void stop() override { m_timer.stop(); }
    bool isActive() const override { return m_timer.isActive(); }
    void setSingleShot(bool singleShot) override { m_timer.setSingleShot(singleShot); }

private:
    QTimer m_timer;
};

class SystemClock final : public Clock
{
public:
    QDateTime now() const override { return QDateTime::currentDateTimeUtc(); }
    std::unique_ptr<ClockTimer> createTimer() override { return std::make_unique<SystemTimer>(); }
};

} // namespace

QCoro::Task<> Clock::sleep(std::chrono::milliseconds duration, const QObject *owner)
{
    // A zero or negative duration ends at once, without making a timer.
    if (duration <= std::chrono::milliseconds::zero())
        co_return;
    // taken now: this clock may be gone with its container when the sleep ends
    const ContainerWatch watch = container();
    const std::unique_ptr<ClockTimer> timer = createTimer();
    // Either may be null: a sleep with no owner on a bare clock waits only on its own timer.
    for (const QObject *ender : {owner, watch.container()}) {
        if (ender)
            QObject::connect(ender, &QObject::destroyed, timer.get(), &ClockTimer::timeout);
    }
    timer->start(duration);
    co_await watched(watch, qCoro(timer.get(), &ClockTimer::timeout));
}

Clock &Clock::system()
{
    // A function-local static, built on the first call and shared by every caller after it.
    static SystemClock clock;
    return clock;
}
