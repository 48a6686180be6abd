#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <exception>
#include <memory>
#include <optional>

#include <qcorotask.h>

#include "core/api/session/APIRequest.h"
#include "core/api/session/CancellationToken.h"
#include "core/api/session/HTTPClientError.h"
#include "core/api/session/HTTPResponse.h"
#include "core/api/session/RequestInterceptorProtocol.h"
#include "core/api/session/SessionConfiguration.h"
#include "core/api/session/TargetType.h"
#include "core/container/AppContext.h"
#include "core/json/JsonReader.h"

// One API client's HTTP session: its own network access manager, the shared request
// interceptor, a deadline per attempt, a reply size cap and the run configuration's trust.
// Main thread only. Destroying it cancels its calls in flight.
class APISession
{
public:
    explicit APISession(SessionConfiguration configuration = {},
                        std::shared_ptr<RequestInterceptorProtocol> interceptor = std::make_shared<PassThroughInterceptor>());
    ~APISession();
    APISession(const APISession &) = delete;
    APISession &operator=(const APISession &) = delete;

    // Distinct for every session of the process, never reused.
    quint64 identity() const;

    // Sends `description` to `url` (the complete URL), logs the exchange to the diagnostic
    // log and decodes a 2xx body as T. Throws the service's APIError when a failed reply's
    // body (or a 2xx body that is not a T) is one, else HTTPClientError.
    template <typename T>
    QCoro::Task<T> performRequest(TargetType description, QString url, CancellationToken token = {});

    // As performRequest, for replies whose body nobody reads: any 2xx succeeds; a failure
    // is always the HTTPClientError.
    QCoro::Task<> performRequestWithoutResponse(TargetType description, QString url, CancellationToken token = {});

    // Sends without logging; any 2xx succeeds, a failure throws HTTPResponse::failure().
    QCoro::Task<> submit(APIRequest request, CancellationToken token = {});

    // The bare exchange: adaptation, attempts and retries; never throws.
    QCoro::Task<HTTPResponse> send(APIRequest request, CancellationToken token = {});

    // Ends every call in flight as a cancellation.
    void cancelAll();

private:
    struct Core;
    // Holds the core, not the session: a call may end after its session is gone.
    static QCoro::Task<HTTPResponse> exchange(std::shared_ptr<Core> core, APIRequest call, CancellationToken token);
    // A logged call; it outlives the session, so a call ending after it can still log.
    struct CallLog
    {
        QString url;
        Clock *clock = nullptr;
        double startSeconds = 0;
    };
    CallLog logRequest(const TargetType &description, const QString &url) const;
    // The response entry, after the console line when `outcome` (record type or error) is given.
    static void logResponse(const CallLog &call, const HTTPResponse &response, const std::optional<QString> &outcome);

    std::shared_ptr<Core> m_core;
};

template <typename T>
QCoro::Task<T> APISession::performRequest(TargetType description, QString url, CancellationToken token)
{
    const CallLog call = logRequest(description, url);
    APIRequest request = APIRequest::from(description, url);
    const HTTPResponse response = co_await send(std::move(request), std::move(token));
    std::optional<T> record;
    std::exception_ptr failure;
    if (response.error) {
        failure = response.failure();
    } else {
        try {
            record.emplace(decodeBody<T>(response.body));
        } catch (const DecodingError &error) {
            HTTPResponse undecodable = response;
            undecodable.error = HTTPClientError::serializationFailed(
                response.body.isEmpty() ? QStringLiteral("empty body")
                                        : error.member() + QStringLiteral(": ") + error.reason());
            failure = undecodable.failure();
        }
    }
    QString outcome = QStringLiteral("success(") + QString::fromStdString(AppContext::keyOf<T>()) + QLatin1Char(')');
    if (failure) {
        try {
            std::rethrow_exception(failure);
        } catch (const std::exception &error) {
            outcome = QStringLiteral("failure(") + QString::fromUtf8(error.what()) + QLatin1Char(')');
        }
    }
    logResponse(call, response, outcome);
    if (failure)
        std::rethrow_exception(failure);
    co_return std::move(*record);
}
