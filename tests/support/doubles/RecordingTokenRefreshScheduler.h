/*
 * Stands in for the token refresh scheduler so a test can see which of its calls a component made.
 * Nothing is ever scheduled, and both coroutines complete without awaiting anything.
 */
#pragma once

#include "CallRecorder.h"
#include "core/tokens/TokenRefreshSchedulerProtocol.h"

// Records each call it gets by its name; the check-if-needed answers `refreshDue`.
class RecordingTokenRefreshScheduler final : public TokenRefreshSchedulerProtocol, public CallRecorder
{
public:
    using CallRecorder::CallRecorder;

    QCoro::Task<> checkAndScheduleRefresh() override
    {
        record(QStringLiteral("checkAndScheduleRefresh"));
        co_return;
    }
    QCoro::Task<bool> checkAndScheduleRefreshIfNeeded() override
    {
        record(QStringLiteral("checkAndScheduleRefreshIfNeeded"));
        co_return refreshDue;
    }
    void cancelScheduledRefresh() override { record(QStringLiteral("cancelScheduledRefresh")); }

    // False by default, so a test that sets nothing sees no refresh due.
    bool refreshDue = false;
};
