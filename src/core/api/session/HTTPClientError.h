#pragma once

#include <QString>
#include <exception>
#include <optional>
#include <string>

#include "core/api/session/TransportError.h"

// A failed exchange as the session reports it when the service's own error body does not apply.
class HTTPClientError : public std::exception
{
public:
    enum class Kind {
        invalidURL,                  // the URL text does not parse as an absolute URL
        requestAdaptationFailed,     // the interceptor refused the request
        sessionTaskFailed,           // the transfer failed: see transportError()
        responseValidationFailed,    // a status outside 200 to 299: see responseCode()
        responseSerializationFailed, // the body is not the expected record
        responseTooLarge,            // the body passed the session's size cap
        explicitlyCancelled,         // the caller's token, or the session was torn down
    };

    static HTTPClientError invalidURL(const QString &url);
    static HTTPClientError adaptationFailed(std::exception_ptr underlying);
    static HTTPClientError sessionTaskFailed(TransportError transport, const QString &detail);
    static HTTPClientError validationFailed(int statusCode);
    static HTTPClientError serializationFailed(const QString &reason);
    static HTTPClientError tooLarge(qint64 limit);
    static HTTPClientError cancelled();

    Kind kind() const { return m_kind; }
    // none unless the transfer itself failed or was cancelled
    TransportError transportError() const { return m_transport; }
    // The unacceptable status of a validation failure.
    std::optional<int> responseCode() const { return m_responseCode; }
    // What the interceptor threw when it refused the request.
    std::exception_ptr underlyingError() const { return m_underlying; }
    const QString &description() const { return m_description; }
    const char *what() const noexcept override { return m_what.c_str(); }

private:
    HTTPClientError(Kind kind, QString description);

    Kind m_kind;
    TransportError m_transport = TransportError::none;
    std::optional<int> m_responseCode;
    std::exception_ptr m_underlying;
    QString m_description;
    std::string m_what;
};
