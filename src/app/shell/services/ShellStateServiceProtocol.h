#pragma once

#include <qcorotask.h>

// What the shell asks of the account-state service; none of these reports a failure.
class ShellStateServiceProtocol
{
public:
    virtual ~ShellStateServiceProtocol() = default;
    // The single-flight refresh of the account state.
    virtual QCoro::Task<> refreshState() = 0;
    virtual QCoro::Task<> refreshStateOnAppBecameActive() = 0;
    // Waits 1.5 s, then refreshes.
    virtual QCoro::Task<> handleAppActivation() = 0;
    // The public-IP refresh, at most once per 10 s.
    virtual QCoro::Task<> refreshMyIPThrottledForTabNavigation() = 0;
};
