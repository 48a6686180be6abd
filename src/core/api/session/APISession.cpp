/*
 * Sends HTTP requests through one QNetworkAccessManager and retries them when an interceptor says
 * so. An APISession owns a shared Core: the manager, TLS settings, clock, interceptor, a
 * process-unique identity and the attempts in progress. exchange() holds its own reference to
 * Core, so a call in flight can outlive the session that started it. Each pass rebuilds the
 * network request, lets the interceptor adapt it, runs one TransferAttempt, and on failure asks
 * the interceptor whether to retry and where. Destroying the session marks Core closed and cancels
 * every listed attempt, so pending calls end as cancellations.
 */
#include "core/api/session/APISession.h"

#include <QHttpMultiPart>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QPointer>
#include <QSslConfiguration>
#include <atomic>

#include <qcorosignal.h>

#include "core/api/session/TransferAttempt.h"
#include "foundation/clock/Clock.h"
#include "core/diagnostics/VPNDebugLogger.h"

Q_LOGGING_CATEGORY(lcApi, "varnhold.api")

namespace {

// Identities start at 1 and go up by one per session. The atomic keeps them distinct even when
// sessions are created on several threads.
quint64 nextIdentity()
{
    static std::atomic<quint64> counter{0};
    return ++counter;
}

double seconds(const Clock &clock)
{
    // Milliseconds turned into fractional seconds, so 1500 ms becomes 1.5.
    return double(clock.now().toMSecsSinceEpoch()) / 1000.0;
}

QByteArray quoted(const QString &text)
{
    QByteArray bytes = text.toUtf8();
    // Percent-encodes quotes so a name cannot end the quoted value early. Example: a"b becomes
    // "a%22b".
    bytes.replace('"', "%22");
    return '"' + bytes + '"';
}

QHttpMultiPart *multipartBody(const MultipartFormData &form)
{
    // Allocated on the heap. start() makes the reply its parent, so it is deleted with the reply.
    auto *multipart = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    for (const MultipartPart &field : form) {
        QHttpPart part;
        QByteArray disposition = "form-data; name=" + quoted(field.name);
        // A filename is added only when it is non-empty.
        if (!field.fileName.isEmpty())
            disposition += "; filename=" + quoted(field.fileName);
        part.setRawHeader("Content-Disposition", disposition);
        if (!field.contentType.isEmpty())
            part.setRawHeader("Content-Type", field.contentType);
        part.setBody(field.body);
        multipart->append(part);
    }
    return multipart;
}

HTTPResponse failed(HTTPClientError error)
{
    // A response with only its error set: no status code, body or headers.
    return HTTPResponse{.error = std::move(error)};
}

} // namespace

struct APISession::Core
{
    // Uses the configured clock if there is one, and the system clock otherwise.
    Core(SessionConfiguration settings, std::shared_ptr<RequestInterceptorProtocol> requestInterceptor)
        : configuration(std::move(settings))
        , clock(configuration.clock ? *configuration.clock : Clock::system())
        , interceptor(std::move(requestInterceptor))
        , ssl(QSslConfiguration::defaultConfiguration())
        , identity(nextIdentity())
    {
        // Extra CA certificates are added on top of the defaults rather than replacing them.
        if (!configuration.extraCaCertificates.isEmpty())
            ssl.addCaCertificates(configuration.extraCaCertificates);
    }

    // Picks the send call from the body alternative: raw bytes, multipart form, or no body for
    // monostate.
    QNetworkReply *start(const QUrl &url, QNetworkRequest request, const APIRequest &call)
    {
        request.setUrl(url);
        if (const auto *bytes = std::get_if<QByteArray>(&call.body))
            return manager.sendCustomRequest(request, methodName(call.method), *bytes);
        if (const auto *form = std::get_if<MultipartFormData>(&call.body)) {
            QHttpMultiPart *multipart = multipartBody(*form);
            QNetworkReply *reply = manager.sendCustomRequest(request, methodName(call.method), multipart);
            // Ties the multipart body's lifetime to the reply that reads it.
            multipart->setParent(reply);
            return reply;
        }
        return manager.sendCustomRequest(request, methodName(call.method));
    }

    // Lists `attempt` while it runs, for cancelAll(), and ends when it has finished.
    QCoro::Task<> run(TransferAttempt &attempt)
    {
        // Held through QPointer entries, so cancelAll() skips attempts already destroyed.
        attempts.append(&attempt);
        // An attempt already finished is not awaited, since its finished signal will not come
        // again.
        if (!attempt.isFinished())
            co_await qCoro(&attempt, &TransferAttempt::finished);
        attempts.removeOne(&attempt);
    }

    SessionConfiguration configuration;
    Clock &clock;
    std::shared_ptr<RequestInterceptorProtocol> interceptor;
    // The single manager that starts every transfer for this session.
    QNetworkAccessManager manager;
    QSslConfiguration ssl;
    const quint64 identity;
    // Set only by the destructor. exchange() checks it before each attempt and returns a
    // cancellation.
    bool closed = false;
    QList<QPointer<TransferAttempt>> attempts;
};

// Takes `core` by value: the shared pointer keeps Core alive until the loop ends, even after the
// APISession is gone.
QCoro::Task<HTTPResponse> APISession::exchange(std::shared_ptr<Core> core, APIRequest call, CancellationToken token)
{
    // taken now: the caller may have gone with its container by the time a wait ends
    const ContainerWatch watch = core->clock.container();
    // Has no built-in limit. Only a success, a refusal, cancellation, closing, or the interceptor
    // declining ends the loop.
    for (int retryCount = 0;; ++retryCount) {
        if (token.isCancelled() || core->closed)
            co_return failed(HTTPClientError::cancelled());
        const QUrl url(call.url, QUrl::StrictMode);
        // The URL must be absolute with a host. Example: "/v1/state" on its own fails here with
        // invalidURL.
        if (!url.isValid() || url.isRelative() || url.host().isEmpty())
            co_return failed(HTTPClientError::invalidURL(call.url));

        // Built anew on every pass from `call`, so the original headers are applied again before
        // each adaptation.
        QNetworkRequest request(url);
        request.setSslConfiguration(core->ssl);
        for (auto it = call.headers.constBegin(); it != call.headers.constEnd(); ++it)
            request.setRawHeader(it.key().toUtf8(), it.value().toUtf8());
        std::optional<HTTPClientError> refusal;
        try {
            request = co_await watched(watch, core->interceptor->adapt(request, core->identity));
        } catch (const std::exception &) {
            // The error is stored and returned after the try block, not inside the handler.
            refusal = HTTPClientError::adaptationFailed(std::current_exception());
        }
        if (refusal)
            co_return failed(*refusal);
        // Checked again because adapting is awaited, and the token or session may have changed
        // while it ran.
        if (token.isCancelled() || core->closed)
            co_return failed(HTTPClientError::cancelled());

        const auto attempt = std::make_unique<TransferAttempt>(
            core->start(request.url(), request, call), core->clock.createTimer(),
            core->configuration.attemptTimeout, core->configuration.maximumReplyBytes, token);
        co_await watched(watch, core->run(*attempt));
        HTTPResponse response = attempt->result();

        // Successes and explicit cancellations go back as they are; the interceptor is not asked
        // about them.
        if (!response.error || response.error->kind() == HTTPClientError::Kind::explicitlyCancelled)
            co_return response;
        // named, not a temporary inside co_await: g++ 12 destroys those twice
        RetryContext context{request, retryCount, response.statusCode, *response.error, core->identity};
        const RetryDecision decision = co_await watched(watch, core->interceptor->retry(std::move(context)));
        if (!decision.retry)
            co_return response;
        // Uses the interceptor's URL if it gave one, otherwise the adapted request's URL. Any URL
        // change made by adapting therefore carries into the next pass.
        call.url = (decision.url ? *decision.url : request.url()).toString(QUrl::FullyEncoded);
    }
}

APISession::APISession(SessionConfiguration configuration, std::shared_ptr<RequestInterceptorProtocol> interceptor)
    : m_core(std::make_shared<Core>(std::move(configuration), std::move(interceptor)))
{
}

APISession::~APISession()
{
    // Set before cancelling, so an exchange waiting between attempts stops at its next check.
    m_core->closed = true;
    cancelAll();
}

quint64 APISession::identity() const
{
    return m_core->identity;
}

void APISession::cancelAll()
{
    // Works on a copy, so cancelled attempts can leave `attempts` without disturbing the loop.
    const auto inFlight = m_core->attempts;
    for (const QPointer<TransferAttempt> &attempt : inFlight) {
        if (attempt)
            attempt->cancel();
    }
}

QCoro::Task<HTTPResponse> APISession::send(APIRequest request, CancellationToken token)
{
    // Returns the exchange task as is; errors stay inside HTTPResponse.
    return exchange(m_core, std::move(request), std::move(token));
}

QCoro::Task<> APISession::submit(APIRequest request, CancellationToken token)
{
    const HTTPResponse response = co_await exchange(m_core, std::move(request), std::move(token));
    // Turns any error into an exception through response.failure(); the body is dropped.
    if (response.error)
        std::rethrow_exception(response.failure());
}

QCoro::Task<> APISession::performRequestWithoutResponse(TargetType description, QString url, CancellationToken token)
{
    // Logged before the request is built, using the description's method and the URL as given.
    const CallLog call = logRequest(description, url);
    APIRequest request = APIRequest::from(description, url);
    const HTTPResponse response = co_await exchange(m_core, std::move(request), std::move(token));
    // No outcome text, so only the debug logger records the response.
    logResponse(call, response, std::nullopt);
    if (response.error)
        throw *response.error;
}

APISession::CallLog APISession::logRequest(const TargetType &description, const QString &url) const
{
    VPNDebugLogger::shared().logNetworkRequest(QString::fromLatin1(methodName(description.method)) + QLatin1Char(' ') + url);
    // Records the start time and the clock, so logResponse can measure how long the call took.
    return CallLog{url, &m_core->clock, seconds(m_core->clock)};
}

void APISession::logResponse(const CallLog &call, const HTTPResponse &response, const std::optional<QString> &outcome)
{
    if (outcome)
        qCInfo(lcApi).noquote() << QStringLiteral("❤️ response = ") + *outcome;
    // Status 0 and no body mean no status code came back. Example: started at 100.25 s and
    // answered at 101.0 s gives a duration of 0.75 s.
    VPNDebugLogger::shared().logNetworkResponse(
        call.url, response.statusCode.value_or(0),
        response.statusCode ? std::optional<QByteArray>(response.body) : std::nullopt,
        seconds(*call.clock) - call.startSeconds, response.headers);
}
