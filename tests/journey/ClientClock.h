#pragma once

#include <QList>
#include <QPointer>
#include <chrono>
#include <memory>

#include "foundation/clock/Clock.h"

class ClientTimer;

// The system clock of one client, which a journey may move forward: a pause of five minutes
// ends at once. Quitting a client ends its process, so nothing it was waiting for wakes up; a
// journey that quits a client and starts another in one process retires its clock instead: from
// then on none of its timers fires.
class ClientClock final : public Clock
{
public:
    QDateTime now() const override { return Clock::system().now().addMSecs(m_ahead.count()); }
    std::unique_ptr<ClockTimer> createTimer() override;

    // Moves time forward: timers due on the way fire, the others wait what is left of them.
    void jump(std::chrono::milliseconds duration);
    // Whether a timer falls due between `from` and `to` from now: a wake-up the client has set.
    bool hasTimerDueBetween(std::chrono::milliseconds from, std::chrono::milliseconds to) const;
    void retire();
    bool isRetired() const { return m_retired; }

private:
    std::chrono::milliseconds m_ahead{0};
    QList<QPointer<ClientTimer>> m_timers;
    bool m_retired = false;
};
