#pragma once

#include <QNetworkRequest>
#include <QUrl>
#include <optional>

#include <qcorotask.h>

#include "core/api/session/HTTPClientError.h"

// What the retry policy knows of a failed attempt.
struct RetryContext
{
    QNetworkRequest request;       // the attempt as sent, adapted
    int retryCount = 0;            // retries already made; 0 at the first failure
    std::optional<int> statusCode; // none when no HTTP response arrived
    HTTPClientError error;
    quint64 sessionIdentity = 0;
};

struct RetryDecision
{
    bool retry = false;
    std::optional<QUrl> url; // send the retry here instead of the failed attempt's URL

    static RetryDecision doNotRetry() { return {}; }
    static RetryDecision retryAt(std::optional<QUrl> url = std::nullopt) { return {true, std::move(url)}; }
};

// The one request adapter and retrier of a session. Both run on the main thread.
class RequestInterceptorProtocol
{
public:
    virtual ~RequestInterceptorProtocol() = default;
    // The request to send, with its headers stamped; throwing refuses it, and the call then
    // fails with requestAdaptationFailed without asking retry(). Runs again before every retry.
    virtual QCoro::Task<QNetworkRequest> adapt(QNetworkRequest request, quint64 sessionIdentity) = 0;
    // Asked after every failed attempt except cancellations.
    virtual QCoro::Task<RetryDecision> retry(RetryContext context) = 0;
};

// Sends every request as it is and never retries.
class PassThroughInterceptor final : public RequestInterceptorProtocol
{
public:
    QCoro::Task<QNetworkRequest> adapt(QNetworkRequest request, quint64) override { co_return request; }
    QCoro::Task<RetryDecision> retry(RetryContext) override { co_return RetryDecision::doNotRetry(); }
};
