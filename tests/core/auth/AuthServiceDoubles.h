/*
 * Refresh scheduler double that schedules nothing: each check call increments checks, and the
 * if-needed variant reports false.
 */
#pragma once

#include "tokens/TokenRefreshSchedulerProtocol.h"

class FakeRefreshScheduler final : public TokenRefreshSchedulerProtocol
{
public:
    QCoro::Task<> checkAndScheduleRefresh() override
    {
        ++checks;
        co_return;
    }
    QCoro::Task<bool> checkAndScheduleRefreshIfNeeded() override
    {
        ++checks;
        co_return false;
    }
    void cancelScheduledRefresh() override {}

    int checks = 0;
};
