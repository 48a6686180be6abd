/*
 * Decodes and encodes user-socket messages. The message type is looked up in a constant table by
 * its exact text, an unknown type goes to reader.fail, and the payload is kept as raw text.
 * maintenancePayload decodes that text a second time as JSON when asked.
 */
#include "core/model/WebSocketMessage.h"

#include "core/json/JsonReader.h"
#include "core/json/JsonWriter.h"
#include "core/model/RawValues.h"

namespace {
constexpr RawTexts<WebSocketMessageType::Value, 4> typeTexts{{
    {WebSocketMessageType::token, "token"},
    {WebSocketMessageType::accessTokenExpired, "access_token_expired"},
    {WebSocketMessageType::logout, "logout"},
    {WebSocketMessageType::dataCenter, "maintenance_activated"},
}};
} // namespace

std::optional<WebSocketMessageType> WebSocketMessageType::fromRawValue(const QString &rawValue)
{
    const auto value = caseOfRawText(typeTexts, rawValue);
    return value ? std::optional<WebSocketMessageType>(*value) : std::nullopt;
}

QString WebSocketMessageType::rawValue() const
{
    return rawTextOf(typeTexts, m_value);
}

MaintenancePayload MaintenancePayload::fromJson(const JsonReader &reader)
{
    return {.domain = reader.string("domain")};
}

WebSocketMessage WebSocketMessage::fromJson(const JsonReader &reader)
{
    const auto type = WebSocketMessageType::fromRawValue(reader.string("type"));
    if (!type)
        reader.fail("type", QStringLiteral("unknown message type"));
    return {.type = *type, .payload = reader.optionalString("payload")};
}

WebSocketMessage WebSocketMessage::fromFrame(const QByteArray &frame)
{
    return decodeBody<WebSocketMessage>(frame);
}

QJsonObject WebSocketMessage::toJson() const
{
    QJsonObject object{{QStringLiteral("type"), type.rawValue()}};
    insertIfPresent(object, "payload", payload);
    return object;
}

std::optional<MaintenancePayload> WebSocketMessage::maintenancePayload() const
{
    if (!payload)
        return std::nullopt;
    try {
        return decodeBody<MaintenancePayload>(payload->toUtf8());
    } catch (const DecodingError &) {
        return std::nullopt;
    }
}

bool WebSocketMessage::reportsExpiredToken() const
{
    // The type check comes first, so an accessTokenExpired message with the same text does not
    // count here.
    return type == WebSocketMessageType::token && payload
        && payload->contains(QLatin1String("token is expired"), Qt::CaseSensitive);
}

const char *WebSocketError::what() const noexcept
{
    switch (m_kind) {
    case connectionFailed:
        return "connectionFailed";
    case invalidURL:
        return "invalidURL";
    case noTokens:
        return "noTokens";
    case authenticationFailed:
        return "authenticationFailed";
    case tokenRefreshFailed:
        return "tokenRefreshFailed";
    }
    return "";
}
