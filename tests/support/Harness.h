#pragma once

#include <QTemporaryDir>
#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <qcorotask.h>

#include "QtPrinters.h"

using namespace std::chrono_literals;

// Runs the event loop until `condition` holds or `timeout` passes; returns the condition.
bool waitUntil(const std::function<bool()> &condition, std::chrono::milliseconds timeout = 5s);

// Runs the event loop for `duration` (for "nothing else happens" checks only).
void pumpEvents(std::chrono::milliseconds duration = 0ms);

// How a coroutine ended: its value, its exception, or still running at the time-out.
template <typename T>
struct Outcome
{
    std::optional<T> value;
    std::exception_ptr error;
    bool finished = false;

    bool ok() const { return finished && !error; }
    template <typename E>
    std::optional<E> errorAs() const
    {
        if (!error)
            return std::nullopt;
        try {
            std::rethrow_exception(error);
        } catch (const E &e) {
            return e;
        } catch (...) {
            return std::nullopt;
        }
    }
};

template <>
struct Outcome<void>
{
    std::exception_ptr error;
    bool finished = false;
    bool ok() const { return finished && !error; }
    template <typename E>
    std::optional<E> errorAs() const
    {
        if (!error)
            return std::nullopt;
        try {
            std::rethrow_exception(error);
        } catch (const E &e) {
            return e;
        } catch (...) {
            return std::nullopt;
        }
    }
};

namespace detail {
template <typename T>
QCoro::Task<> captureOutcome(QCoro::Task<T> task, std::shared_ptr<Outcome<T>> outcome)
{
    try {
        if constexpr (std::is_void_v<T>)
            co_await std::move(task);
        else
            outcome->value.emplace(co_await std::move(task));
    } catch (...) {
        outcome->error = std::current_exception();
    }
    outcome->finished = true;
}
} // namespace detail

// Awaits `task` on the event loop; never hangs past `timeout`, never lets an exception escape.
template <typename T>
Outcome<T> awaitOutcome(QCoro::Task<T> task, std::chrono::milliseconds timeout = 10s)
{
    auto outcome = std::make_shared<Outcome<T>>();
    auto runner = detail::captureOutcome<T>(std::move(task), outcome);
    waitUntil([&] { return outcome->finished; }, timeout);
    return *outcome;
}

// Tasks a test started and keeps running until it ends, or until clear() (a task dropped while
// it waits is destroyed where it stands).
class RunningTasks
{
public:
    template <typename T>
    std::shared_ptr<Outcome<T>> start(QCoro::Task<T> task)
    {
        auto outcome = std::make_shared<Outcome<T>>();
        m_runners.push_back(detail::captureOutcome<T>(std::move(task), outcome));
        return outcome;
    }
    void clear() { m_runners.clear(); }

private:
    std::vector<QCoro::Task<>> m_runners;
};

// A private settings, data, cache and config home for one test.
class TempHome
{
public:
    TempHome();
    ~TempHome();
    QString path() const { return m_dir.path(); }
    QString file(const QString &name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
    QByteArray m_saved[3];
};
