#pragma once

#include <QList>
#include <QPointer>
#include <memory>

#include "core/clock/Clock.h"

// The system clock of one client. Quitting a client ends its process, so nothing it was waiting
// for wakes up; a journey that quits a client and starts another in one process retires its
// clock instead: from then on none of its timers fires.
class ClientClock final : public Clock
{
public:
    QDateTime now() const override { return Clock::system().now(); }
    std::unique_ptr<ClockTimer> createTimer() override;

    void retire();

private:
    QList<QPointer<ClockTimer>> m_timers;
    bool m_retired = false;
};
