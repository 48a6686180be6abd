/*
 * Builds each failure kind of an exchange with a fixed description prefix and fills only the extra
 * field that kind carries: a transport kind, a status code or the interceptor's exception.
 */
#include "core/api/session/HTTPClientError.h"

HTTPClientError::HTTPClientError(Kind kind, QString description)
    : m_kind(kind)
    , m_description(std::move(description))
    , m_what(m_description.toStdString())
{
}

HTTPClientError HTTPClientError::invalidURL(const QString &url)
{
    return HTTPClientError(Kind::invalidURL, QStringLiteral("URL is not valid: ") + url);
}

HTTPClientError HTTPClientError::adaptationFailed(std::exception_ptr underlying)
{
    QString reason = QStringLiteral("unknown error");
    // Rethrowing is the only way to read the message; an exception not derived from std::exception
    // leaves "unknown error".
    try {
        std::rethrow_exception(underlying);
    } catch (const std::exception &error) {
        reason = QString::fromUtf8(error.what());
    } catch (...) {
    }
    HTTPClientError error(Kind::requestAdaptationFailed, QStringLiteral("Request adaptation failed: ") + reason);
    // Kept so underlyingError() can give callers the interceptor's own exception, not only its
    // text.
    error.m_underlying = underlying;
    return error;
}

HTTPClientError HTTPClientError::sessionTaskFailed(TransportError transport, const QString &detail)
{
    // The transport kind is what the retry policy tells apart; the detail text is only for the
    // description.
    HTTPClientError error(Kind::sessionTaskFailed, QStringLiteral("Session task failed: ") + detail);
    error.m_transport = transport;
    return error;
}

HTTPClientError HTTPClientError::validationFailed(int statusCode)
{
    HTTPClientError error(Kind::responseValidationFailed,
                          QStringLiteral("Response status code was unacceptable: %1.").arg(statusCode));
    error.m_responseCode = statusCode;
    return error;
}

HTTPClientError HTTPClientError::serializationFailed(const QString &reason)
{
    return HTTPClientError(Kind::responseSerializationFailed, QStringLiteral("Response could not be decoded: ") + reason);
}

HTTPClientError HTTPClientError::tooLarge(qint64 limit)
{
    return HTTPClientError(Kind::responseTooLarge, QStringLiteral("Response body exceeds %1 bytes").arg(limit));
}

HTTPClientError HTTPClientError::cancelled()
{
    HTTPClientError error(Kind::explicitlyCancelled, QStringLiteral("Request explicitly cancelled."));
    // A cancellation also reports a cancelled transport kind, the same kind transportErrorFor
    // gives a Qt OperationCanceledError.
    error.m_transport = TransportError::cancelled;
    return error;
}
