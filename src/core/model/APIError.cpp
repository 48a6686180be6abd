/*
 * Converts between the service's error codes and their raw texts through one table, and builds an
 * APIError from a decoded error body, failing the decode on any code not in that table.
 */
#include "core/model/APIError.h"

#include <utility>

#include "core/json/JsonReader.h"
#include "core/model/RawValues.h"

namespace {
constexpr RawTexts<APIError::ErrorCode, 3> codeTexts{{
    {APIError::ErrorCode::unauthorized, "unauthorized"},
    {APIError::ErrorCode::connectionLimitReached, "connection_limit_reached"},
    {APIError::ErrorCode::serverNotAvailable, "server_not_available"},
}};
} // namespace

std::optional<APIError::ErrorCode> APIError::errorCode(const QString &rawValue)
{
    return caseOfRawText(codeTexts, rawValue);
}

QString APIError::rawValue(ErrorCode code)
{
    return rawTextOf(codeTexts, code);
}

// m_what is built from m_message, which works because m_message is declared first. Reordering the
// fields would read an unconstructed string.
APIError::APIError(QString message, ErrorCode code)
    : m_message(std::move(message)), m_code(code), m_what(m_message.toStdString())
{
}

APIError APIError::fromJson(const JsonReader &reader)
{
    QString message = reader.string("message");
    const auto code = errorCode(reader.string("code"));
    if (!code)
        reader.fail("code", QStringLiteral("unknown error code"));
    return APIError(std::move(message), *code);
}
