/*
 * Waits on the clock's timer, cut short by a cancellation token. sleepUnlessCancelled reports a
 * cut wait as false, sleepOrThrow turns that false into TaskCancellationError, and
 * checkCancellation throws the same error without waiting at all.
 */
#include "core/vpn/CancellableWait.h"

#include <qcorosignal.h>

#include "foundation/clock/Clock.h"

void checkCancellation(const CancellationToken &token)
{
    if (token.isCancelled())
        throw TaskCancellationError();
}

QCoro::Task<bool> sleepUnlessCancelled(Clock &clock, std::chrono::milliseconds duration, CancellationToken token)
{
    // A token that is already cancelled returns false before any timer exists, and a zero or
    // negative duration then returns true at once.
    if (token.isCancelled())
        co_return false;
    if (duration <= std::chrono::milliseconds::zero())
        co_return true;
    const ContainerWatch watch = clock.container();
    const std::unique_ptr<ClockTimer> timer = clock.createTimer();
    ClockTimer *raw = timer.get();
    // a cancellation, or the container going, ends the wait through the timer's own signal
    const auto end = [raw] {
        raw->stop();
        emit raw->timeout();
    };
    QObject::connect(token.state(), &CancellationState::cancelled, raw, end);
    if (watch.container())
        QObject::connect(watch.container(), &QObject::destroyed, raw, end);
    timer->start(duration);
    co_await watched(watch, qCoro(raw, &ClockTimer::timeout));
    // The result is read from the token, not from which signal ended the wait.
    co_return !token.isCancelled();
}

QCoro::Task<> sleepOrThrow(Clock &clock, std::chrono::milliseconds duration, CancellationToken token)
{
    const bool whole = co_await sleepUnlessCancelled(clock, duration, std::move(token));
    if (!whole)
        throw TaskCancellationError();
}
