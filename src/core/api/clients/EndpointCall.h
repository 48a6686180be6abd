#pragma once

#include <QString>

#include "core/api/session/APISession.h"

// Sends `target` to `baseUrl` followed by its path and decodes the reply as T. The URL is
// fixed here, when the call starts.
template <typename T>
QCoro::Task<T> performAt(APISession &session, const QString &baseUrl, TargetType target,
                         CancellationToken token = {})
{
    QString url = baseUrl + target.path;
    return session.performRequest<T>(std::move(target), std::move(url), std::move(token));
}

// The same for replies nobody reads: any 2xx succeeds.
inline QCoro::Task<> performWithoutResponseAt(APISession &session, const QString &baseUrl, TargetType target)
{
    QString url = baseUrl + target.path;
    return session.performRequestWithoutResponse(std::move(target), std::move(url));
}
