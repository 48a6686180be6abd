#pragma once

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <chrono>
#include <memory>

#include <qcorotask.h>

#include "foundation/async/ContainerGone.h"

// A single-shot or repeating timer whose time source is its clock.
class ClockTimer : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    virtual void start(std::chrono::milliseconds interval) = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;
    virtual void setSingleShot(bool singleShot) = 0;

signals:
    void timeout();
};

// Wall time, timers and sleeps. Services take one so tests can drive time by hand.
class Clock
{
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
    // A new stopped single-shot timer owned by the caller.
    virtual std::unique_ptr<ClockTimer> createTimer() = 0;

    // Ends after `duration` on this clock's time, or, once `owner` is destroyed, on the next turn
    // of the event loop: a task of a destroyed owner then ends instead of waiting on. Once this
    // clock's container has gone, it ends likewise and throws ContainerGone.
    QCoro::Task<> sleep(std::chrono::milliseconds duration, const QObject *owner = nullptr);

    // The container that handed this clock to its services: their waits on it, and on anything
    // timed by it, end with ContainerGone once it has gone. None for a bare clock.
    virtual ContainerWatch container() const { return {}; }

    // The process clock: system time and QTimer.
    static Clock &system();
};
