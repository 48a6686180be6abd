/*
 * Asks the scheduler whether a refresh was due, and waits kAfterRefreshDelay on the given clock
 * only when it says one was.
 */
#include "app/shell/RefreshIfDue.h"

#include "foundation/clock/Clock.h"
#include "core/tokens/TokenRefreshSchedulerProtocol.h"

QCoro::Task<> refreshTokensIfDue(TokenRefreshSchedulerProtocol &scheduler, Clock &clock)
{
    const bool refreshed = co_await scheduler.checkAndScheduleRefreshIfNeeded();
    if (refreshed)
        co_await clock.sleep(kAfterRefreshDelay);
}
