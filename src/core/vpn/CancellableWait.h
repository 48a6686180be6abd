#pragma once

#include <chrono>
#include <exception>

#include <qcorotask.h>

#include "core/api/session/CancellationToken.h"

class Clock;

// An operation's token was cancelled before it acted or while it waited.
class TaskCancellationError : public std::exception
{
public:
    const char *what() const noexcept override { return "The operation was cancelled."; }
};

// Throws TaskCancellationError when `token` is cancelled.
void checkCancellation(const CancellationToken &token);

// Waits `duration` on `clock`, ending at once when `token` is (or becomes) cancelled.
// True when the whole duration passed.
QCoro::Task<bool> sleepUnlessCancelled(Clock &clock, std::chrono::milliseconds duration, CancellationToken token);

// As sleepUnlessCancelled, but a cancelled wait throws TaskCancellationError.
QCoro::Task<> sleepOrThrow(Clock &clock, std::chrono::milliseconds duration, CancellationToken token);
