#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <exception>
#include <optional>

#include "core/api/session/HTTPClientError.h"

// The outcome of an exchange: what arrived, and the error when it failed.
struct HTTPResponse
{
    std::optional<int> statusCode;   // none when no HTTP response arrived
    QHash<QString, QString> headers; // header fields as received
    QByteArray body;
    std::optional<HTTPClientError> error; // none: a 2xx reply

    // For a failed exchange: the service's APIError when the body is one, else the client error.
    std::exception_ptr failure() const;
};
