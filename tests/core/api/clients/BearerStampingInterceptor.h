#pragma once

#include <QString>

#include "core/api/session/RequestInterceptorProtocol.h"

// Stamps the bearer token as the real interceptor does: the access token on protected paths,
// the refresh token on the refresh; never retries.
class BearerStampingInterceptor final : public RequestInterceptorProtocol
{
public:
    QCoro::Task<QNetworkRequest> adapt(QNetworkRequest request, quint64 sessionIdentity) override;
    QCoro::Task<RetryDecision> retry(RetryContext context) override;

    QString accessToken;
    QString refreshToken;
    int retriesAsked = 0;
};
