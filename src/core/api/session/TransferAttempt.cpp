/*
 * Ties one QNetworkReply to a deadline timer, the caller's token and a byte cap. Any of these
 * aborts the reply and records why. The reply's finished signal then runs complete(), which turns
 * the status, Qt error and abort reason into one HTTPResponse. The result is stored once and
 * announced through a queued finished() signal.
 */
#include "core/api/session/TransferAttempt.h"

#include "foundation/clock/Clock.h"

TransferAttempt::TransferAttempt(QNetworkReply *reply, std::unique_ptr<ClockTimer> deadline,
                                 std::chrono::milliseconds timeout, qint64 maximumBytes,
                                 const CancellationToken &token)
    : m_reply(reply)
    , m_deadline(std::move(deadline))
    , m_maximumBytes(maximumBytes)
{
    connect(m_deadline.get(), &ClockTimer::timeout, this, [this] { abort(Abort::timedOut); });
    connect(token.state(), &CancellationState::cancelled, this, [this] { abort(Abort::cancelled); });
    // A declared Content-Length above the cap is refused before any body byte is read.
    connect(reply, &QNetworkReply::metaDataChanged, this, [this] {
        const QVariant length = m_reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && length.toLongLong() > m_maximumBytes)
            abort(Abort::tooLarge);
    });
    connect(reply, &QNetworkReply::readyRead, this, &TransferAttempt::checkSize);
    connect(reply, &QNetworkReply::finished, this, &TransferAttempt::complete);
    m_deadline->start(timeout);
}

TransferAttempt::~TransferAttempt()
{
    // Disconnecting first stops the abort's synchronous finished signal from running complete() on
    // an object being destroyed.
    if (m_reply && !m_reply->isFinished()) {
        m_reply->disconnect(this);
        m_reply->abort();
    }
}

void TransferAttempt::cancel()
{
    abort(Abort::cancelled);
}

void TransferAttempt::abort(Abort reason)
{
    // The first reason wins, and nothing aborts a finished attempt, so a late timer or token
    // cannot relabel the outcome.
    if (m_result || m_abort != Abort::none)
        return;
    m_abort = reason;
    m_reply->abort(); // finishes the reply at once
}

void TransferAttempt::checkSize()
{
    // the reply holds what arrived; past the cap it is aborted before taking more
    if (m_abort == Abort::none && m_reply->bytesAvailable() > m_maximumBytes)
        abort(Abort::tooLarge);
}

void TransferAttempt::complete()
{
    if (m_result)
        return;
    m_deadline->stop();
    // Bytes that arrived together with the finish are checked here, so an oversized body still
    // ends as tooLarge.
    checkSize();

    HTTPResponse result;
    const QVariant status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (status.isValid())
        result.statusCode = status.toInt();
    for (const auto &[key, value] : m_reply->rawHeaderPairs())
        result.headers.insert(QString::fromLatin1(key), QString::fromUtf8(value));

    const QNetworkReply::NetworkError error = m_reply->error();
    switch (m_abort) {
    case Abort::timedOut:
        result.error = HTTPClientError::sessionTaskFailed(TransportError::timedOut, QStringLiteral("The request timed out."));
        break;
    case Abort::tooLarge:
        result.error = HTTPClientError::tooLarge(m_maximumBytes);
        break;
    case Abort::cancelled:
        result.error = HTTPClientError::cancelled();
        break;
    case Abort::none:
        // Qt reports 4xx and 5xx replies as content or server errors (codes above 200);
        // those are status outcomes, everything below is the transfer's own failure.
        if (error != QNetworkReply::NoError && (!result.statusCode || error < QNetworkReply::ContentAccessDenied)) {
            // An unknown scheme with no response at all means the URL itself was unusable.
            result.error = error == QNetworkReply::ProtocolUnknownError && !result.statusCode
                    ? HTTPClientError::invalidURL(m_reply->url().toString())
                    : HTTPClientError::sessionTaskFailed(transportErrorFor(error), m_reply->errorString());
        } else if (result.statusCode && (*result.statusCode < 200 || *result.statusCode > 299)) {
            result.error = HTTPClientError::validationFailed(*result.statusCode);
        }
        break;
    }
    // An aborted reply's partial body is dropped, so an aborted attempt's result never carries a
    // body.
    if (m_abort == Abort::none)
        result.body = m_reply->readAll();
    m_result = std::move(result);
    // Queued so listeners run after the reply's own signal handlers have returned.
    QMetaObject::invokeMethod(this, &TransferAttempt::finished, Qt::QueuedConnection);
}
