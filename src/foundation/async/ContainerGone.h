#pragma once

#include <QObject>
#include <QPointer>

// Thrown by a wait that resumes after the container owning the waiting task's services has gone:
// the frames above it unwind instead of running on freed services. Deliberately no std::exception,
// so the handlers of ordinary failures let it through to the task's top.
struct ContainerGone
{
};

// The container a wait was started under, taken before the wait and checked after it; a default
// one (a service outside any container) is never gone.
class ContainerWatch
{
public:
    ContainerWatch() = default;
    explicit ContainerWatch(const QObject *container) : m_container(container), m_watching(container != nullptr) {}

    // The container's anchor while it lives; null for none or once it has gone.
    const QObject *container() const { return m_container; }
    void throwIfGone() const
    {
        if (m_watching && !m_container)
            throw ContainerGone();
    }

private:
    QPointer<const QObject> m_container;
    bool m_watching = false;
};
