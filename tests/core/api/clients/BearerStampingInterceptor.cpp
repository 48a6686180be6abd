/*
 * Stamps a bearer header only on protected paths that have a non-empty token, using the refresh
 * token on the refresh path, and declines every retry.
 */
#include "BearerStampingInterceptor.h"

#include "core/links/AppConstants.h"

QCoro::Task<QNetworkRequest> BearerStampingInterceptor::adapt(QNetworkRequest request, quint64)
{
    const QString path = request.url().path();
    const QString &token = path == QLatin1String("/v1/refresh") ? refreshToken : accessToken;
    if (AppConstants::Path::protectedPaths().contains(path) && !token.isEmpty())
        request.setRawHeader("Authorization", "Bearer " + token.toUtf8());
    co_return request;
}

QCoro::Task<RetryDecision> BearerStampingInterceptor::retry(RetryContext)
{
    // Tests read this count to prove the session never asked for a retry.
    ++retriesAsked;
    co_return RetryDecision::doNotRetry();
}
