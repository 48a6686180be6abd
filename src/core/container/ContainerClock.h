#pragma once

#include "foundation/clock/Clock.h"

// The clock a container hands its services: the time of `time`, with the container's lifetime,
// so that a wait of theirs resuming after the container went ends with ContainerGone.
class ContainerClock final : public Clock
{
public:
    ContainerClock(Clock &time, const QObject *container) : m_time(time), m_container(container) {}

    QDateTime now() const override { return m_time.now(); }
    std::unique_ptr<ClockTimer> createTimer() override { return m_time.createTimer(); }
    ContainerWatch container() const override { return m_container; }

private:
    Clock &m_time;
    // watched from the start: a service may ask after the container has gone
    ContainerWatch m_container;
};
