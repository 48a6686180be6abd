#pragma once

#include <QObject>
#include <QPointer>

// The life of an object that is no QObject, for the tasks it runs: a task takes `guard()` before
// its first wait and returns at once from any wait after which the guard is null; a clock sleep
// given `owner()` ends early once the object has gone.
class Lifetime final
{
public:
    Lifetime() = default;
    Lifetime(const Lifetime &) = delete;
    Lifetime &operator=(const Lifetime &) = delete;

    QPointer<const QObject> guard() const { return QPointer<const QObject>(&m_anchor); }
    const QObject *owner() const { return &m_anchor; }

private:
    QObject m_anchor;
};
