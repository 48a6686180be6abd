#pragma once

#include <chrono>
#include <memory>

#include <qcorotask.h>

class Clock;
class TokenRefreshSchedulerProtocol;

// Pause after a refresh so the new tokens are in place before the next request.
inline constexpr std::chrono::milliseconds kAfterRefreshDelay{200};

// Refreshes the tokens when they are due and then waits kAfterRefreshDelay; otherwise goes on at once.
// The scheduler is not touched after the refresh has been asked for.
QCoro::Task<> refreshTokensIfDue(TokenRefreshSchedulerProtocol &scheduler, Clock &clock);
