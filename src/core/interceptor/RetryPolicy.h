#pragma once

#include <QString>
#include <optional>

#include "core/api/session/HTTPClientError.h"

// What a failed request calls for, before the interceptor's flags are taken into account.
enum class RetryAction {
    retry,         // send again after the retry delay
    refreshToken,  // refresh the tokens, then send again
    doNotRetry,
    switchGateway, // drop the current gateway, then maybe send again
};

// A time-out, a lost connection or no connection at all: worth sending again.
bool isTimeoutOrNetworkError(const HTTPClientError &error);

// `statusCode` is none when no HTTP response arrived; `path` is the request URL's path.
RetryAction shouldRetryForError(const HTTPClientError &error, std::optional<int> statusCode, const QString &path);
