/*
 * Test double for the session's interceptor. It records each adapted session identity and each
 * retry context, and it can throw a set error from adapt. Retries are answered through a
 * test-supplied decide, declining when none is set.
 */
#pragma once

#include <QList>
#include <functional>

#include "core/api/session/RequestInterceptorProtocol.h"

// Records what the session asks and answers as the test says.
class ScriptedRequestInterceptor final : public RequestInterceptorProtocol
{
public:
    QCoro::Task<QNetworkRequest> adapt(QNetworkRequest request, quint64 sessionIdentity) override
    {
        adaptedSessions.append(sessionIdentity);
        if (refuseWith)
            throw *refuseWith;
        // Stamps the attempt number, 1 for the first adaptation.
        request.setRawHeader("X-Attempt", QByteArray::number(adaptedSessions.size()));
        co_return request;
    }

    QCoro::Task<RetryDecision> retry(RetryContext context) override
    {
        contexts.append(context);
        co_return decide ? decide(context) : RetryDecision::doNotRetry();
    }

    std::optional<std::runtime_error> refuseWith;
    std::function<RetryDecision(const RetryContext &)> decide;
    QList<quint64> adaptedSessions;
    QList<RetryContext> contexts;
};
