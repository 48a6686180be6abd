/*
 * Pumps the Qt event loop until a condition holds or a single-shot timer expires, times a callable
 * with QElapsedTimer and takes medians of the timings. TaskRun wraps a coroutine task in a runner
 * that records completion and any exception in a State shared with the TaskRun.
 */
#include "BenchTiming.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <cstdio>

void runUntil(const std::function<bool()> &done)
{
    while (!done())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

bool runUntil(const std::function<bool()> &done, std::chrono::milliseconds timeout)
{
    bool expired = false;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, [&expired] { expired = true; });
    timer.start(timeout);
    runUntil([&] { return expired || done(); });
    // done is asked once more after the loop, so a condition met just as the timer fires still
    // counts as success.
    return done();
}

void runFor(std::chrono::milliseconds duration)
{
    runUntil([] { return false; }, duration);
}

double millisecondsOf(const std::function<void()> &work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return double(timer.nsecsElapsed()) / 1e6;
}

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    // For even counts this is the upper middle, index 30 of 60; an empty list has no element to
    // return.
    return values[values.size() / 2];
}

// m_state is declared before m_runner, so it already exists when the runner receives its copy.
TaskRun::TaskRun(QCoro::Task<> task) : m_runner(run(std::move(task), m_state)) {}

QCoro::Task<> TaskRun::run(QCoro::Task<> task, std::shared_ptr<State> state)
{
    try {
        co_await std::move(task);
    } catch (const std::exception &error) {
        std::fprintf(stderr, "operation failed: %s\n", error.what());
        state->error = std::current_exception();
    } catch (...) {
        std::fprintf(stderr, "operation failed\n");
        state->error = std::current_exception();
    }
    state->finished = true;
}
