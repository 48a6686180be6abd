#pragma once

#include <QObject>
#include <QPointer>

// The life of an object that is no QObject, for what may outlive it: `guard()` is null once the
// object has gone, and `owner()`'s destruction signals it (a container's waits end on it).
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
