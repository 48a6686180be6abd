#pragma once

#include <memory>

#include "foundation/clock/Clock.h"

// Stops a timer that may be the one emitting right now: it is deleted once its signal is done.
inline void stopMapTimer(std::unique_ptr<ClockTimer> &timer)
{
    if (!timer)
        return;
    timer->stop();
    timer.release()->deleteLater();
}
