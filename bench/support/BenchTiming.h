#pragma once

#include <QList>
#include <chrono>
#include <exception>
#include <functional>
#include <memory>

#include <qcorotask.h>

// Runs the event loop, sleeping between events (a busy loop would take the CPU from what is measured),
// until `done` holds.
void runUntil(const std::function<bool()> &done);
// The same, giving up after `timeout`; whether `done` holds.
bool runUntil(const std::function<bool()> &done, std::chrono::milliseconds timeout);
// Runs the event loop for `duration`.
void runFor(std::chrono::milliseconds duration);

double millisecondsOf(const std::function<void()> &work);
double median(QList<double> values);

// A task run to its end by the event loop; the runner keeps its own state, so it may outlive its caller.
class TaskRun
{
public:
    explicit TaskRun(QCoro::Task<> task);

    bool finished() const { return m_state->finished; }
    // Whether it ended with an exception (printed to stderr).
    bool failed() const { return bool(m_state->error); }

private:
    struct State
    {
        bool finished = false;
        std::exception_ptr error;
    };
    static QCoro::Task<> run(QCoro::Task<> task, std::shared_ptr<State> state);

    std::shared_ptr<State> m_state = std::make_shared<State>();
    QCoro::Task<> m_runner;
};
