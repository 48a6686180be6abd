#include "shell/RefreshIfDue.h"

#include "clock/Clock.h"
#include "tokens/TokenRefreshSchedulerProtocol.h"

QCoro::Task<> refreshTokensIfDue(std::shared_ptr<TokenRefreshSchedulerProtocol> scheduler, Clock &clock)
{
    const bool refreshed = co_await scheduler->checkAndScheduleRefreshIfNeeded();
    if (refreshed)
        co_await clock.sleep(kAfterRefreshDelay);
}
