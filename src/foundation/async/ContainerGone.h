#pragma once

#include <QObject>
#include <QPointer>
#include <type_traits>

#include <qcorotask.h>

// Thrown by a wait that resumes after the container owning the waiting task's services has gone:
// the frames above it unwind instead of running on freed services. Deliberately no std::exception,
// so the handlers of ordinary failures let it through to the task's top.
struct ContainerGone
{
};

class ContainerWatch;

// What awaiting an `Awaitable` (a task, a signal) gives.
template <QCoro::Awaitable Awaitable>
using Awaited = QCoro::detail::awaitable_return_type_t<Awaitable>;

template <QCoro::Awaitable Awaitable>
QCoro::Task<Awaited<Awaitable>> watched(ContainerWatch watch, Awaitable awaitable);

// The container a wait was started under, taken before the wait; watched() checks it after.
// A default one (a service outside any container) is never gone.
class ContainerWatch
{
public:
    ContainerWatch() = default;
    explicit ContainerWatch(const QObject *container) : m_container(container), m_watching(container != nullptr) {}

    // The container's anchor while it lives; null for none or once it has gone.
    const QObject *container() const { return m_container; }

private:
    template <QCoro::Awaitable Awaitable>
    friend QCoro::Task<Awaited<Awaitable>> watched(ContainerWatch watch, Awaitable awaitable);

    void throwIfGone() const
    {
        if (m_watching && !m_container)
            throw ContainerGone();
    }

    QPointer<const QObject> m_container;
    bool m_watching = false;
};

// Every wait of a container's service goes through here: awaits `awaitable` and hands on its
// result, or its failure, while `watch`'s container lives; once that has gone, throws ContainerGone
// instead, as the caller's handlers of a failure would run on freed services too. It does not end
// the wait when the container goes: a wait that could outlast it needs an ender of its own.
template <QCoro::Awaitable Awaitable>
QCoro::Task<Awaited<Awaitable>> watched(ContainerWatch watch, Awaitable awaitable)
{
    using Result = Awaited<Awaitable>;
    try {
        if constexpr (std::is_void_v<Result>) {
            co_await std::move(awaitable);
            watch.throwIfGone();
        } else {
            Result result = co_await std::move(awaitable);
            watch.throwIfGone();
            co_return result;
        }
    } catch (...) {
        watch.throwIfGone();
        throw;
    }
}
