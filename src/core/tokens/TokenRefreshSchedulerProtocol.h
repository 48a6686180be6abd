#pragma once

#include <qcorotask.h>

// Refreshes the tokens at the access token's "refresh_at" time.
class TokenRefreshSchedulerProtocol
{
public:
    virtual ~TokenRefreshSchedulerProtocol() = default;

    // Refreshes now when due, else arms the one timer for "refresh_at"; never fails.
    virtual QCoro::Task<> checkAndScheduleRefresh() = 0;
    // The same; true when this check refreshed (or found a refresh already running).
    virtual QCoro::Task<bool> checkAndScheduleRefreshIfNeeded() = 0;
    virtual void cancelScheduledRefresh() = 0;
};
