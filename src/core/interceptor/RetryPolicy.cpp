/*
 * Classifies a failed request into a retry action from its transport error, HTTP status and path.
 */
#include "core/interceptor/RetryPolicy.h"

namespace {

const QString myIpPath = QStringLiteral("/v1/my-ip");

} // namespace

bool isTimeoutOrNetworkError(const HTTPClientError &error)
{
    // Only a failed session task carries a transport error worth inspecting.
    if (error.kind() != HTTPClientError::Kind::sessionTaskFailed)
        return false;
    switch (error.transportError()) {
    case TransportError::timedOut:
    case TransportError::connectionLost:
    case TransportError::notConnected:
        return true;
    case TransportError::none:
    case TransportError::cancelled:
    case TransportError::other:
        return false;
    }
    return false;
}

RetryAction shouldRetryForError(const HTTPClientError &error, std::optional<int> statusCode, const QString &path)
{
    const bool transient = isTimeoutOrNetworkError(error);
    // With a response, a transient error is retried except on the IP lookup path, a 401 asks for a
    // refresh, and any other status is final.
    if (statusCode) {
        if (transient)
            return path == myIpPath ? RetryAction::doNotRetry : RetryAction::retry;
        return *statusCode == 401 ? RetryAction::refreshToken : RetryAction::doNotRetry;
    }
    // Without a response, connect and state requests switch gateway even on a transient error: a
    // timed-out /v1/connect switches rather than retries.
    if (path == QLatin1String("/v1/connect") || path == QLatin1String("/v1/state"))
        return RetryAction::switchGateway;
    if (transient)
        return path == myIpPath ? RetryAction::doNotRetry : RetryAction::retry;
    return RetryAction::doNotRetry;
}
