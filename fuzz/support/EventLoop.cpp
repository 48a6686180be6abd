/*
 * Sets up a fuzz process for Qt and spins its event loop for one input, either until a predicate
 * holds or until a coroutine task ends. The task form wraps the task in a coroutine that records
 * how it ended in a shared int, then polls that int through the predicate form. The predicate form
 * also moves an optional ManualClock forward whenever the loop runs dry.
 */
#include "fuzz/support/EventLoop.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QLoggingCategory>
#include <QTemporaryDir>

#include "tests/support/ManualClock.h"

namespace FuzzEventLoop {

void prepareEnvironment()
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static const QTemporaryDir runtime;
    QFile::setPermissions(runtime.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
    // millions of inputs: only what goes wrong is worth a line
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\n*.info=false\n*.warning=false"));
}

bool runUntil(const std::function<bool()> &done, ManualClock *clock)
{
    const QDeadlineTimer deadline(kInputDeadline);
    QEventLoop loop;
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        // idle means this turn handled no event; only then may the clock jump, so pending work
        // runs before time moves.
        const bool idle = !loop.processEvents(QEventLoop::AllEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (!idle || !clock)
            continue;
        // An overdue timer can report a negative wait, e.g. -5 ms, which is clamped to advance(0)
        // so time never moves back.
        if (const std::optional<std::chrono::milliseconds> next = clock->nextTimeout())
            clock->advance(std::max(*next, std::chrono::milliseconds::zero()));
    }
    return true;
}

namespace {
QCoro::Task<> finish(QCoro::Task<> task, std::shared_ptr<int> outcome)
{
    try {
        co_await std::move(task);
        *outcome = 1;
    } catch (...) {
        *outcome = 2;
    }
}
} // namespace

bool runUntil(QCoro::Task<> task, ManualClock *clock)
{
    // 0 while the task runs, 1 when it ended normally, 2 when it threw; shared so the int stays
    // valid for both the coroutine and this caller.
    auto outcome = std::make_shared<int>(0);
    QCoro::Task<> running = finish(std::move(task), outcome);
    return runUntil([&] { return *outcome != 0; }, clock) && *outcome == 1;
}

} // namespace FuzzEventLoop
