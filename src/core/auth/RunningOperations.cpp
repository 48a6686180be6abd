/*
 * Counts running operations and signals each time the count returns to zero.
 */
#include "core/auth/RunningOperations.h"

#include <qcorosignal.h>

void RunningOperations::end()
{
    if (--m_count == 0)
        emit noneRuns();
}

QCoro::Task<> RunningOperations::waitUntilNoneRuns()
{
    // Loops because another operation may begin between the signal and this coroutine resuming.
    while (isRunning())
        co_await qCoro(this, &RunningOperations::noneRuns);
}
