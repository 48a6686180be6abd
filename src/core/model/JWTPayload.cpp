/*
 * Maps the access token's claims to and from JSON, with the device record nested inside metadata.
 * Keys are snake_case on the wire, and sub is the only optional claim.
 */
#include "core/model/JWTPayload.h"

#include "core/json/JsonReader.h"
#include "core/json/JsonWriter.h"

DeviceInfo DeviceInfo::fromJson(const JsonReader &reader)
{
    return {.id = reader.string("id"), .userAgent = reader.string("user_agent")};
}

QJsonObject DeviceInfo::toJson() const
{
    return {{QStringLiteral("id"), id}, {QStringLiteral("user_agent"), userAgent}};
}

JWTMetadata JWTMetadata::fromJson(const JsonReader &reader)
{
    // The device comes from a nested object, so the wire shape is {"metadata": {"device": {"id",
    // "user_agent"}}}.
    return {.device = DeviceInfo::fromJson(reader.object("device"))};
}

QJsonObject JWTMetadata::toJson() const
{
    return {{QStringLiteral("device"), device.toJson()}};
}

JWTPayload JWTPayload::fromJson(const JsonReader &reader)
{
    // The three times are read as numbers into doubles. Version alone is read through integer.
    return {
        .iat = reader.number("iat"),
        .exp = reader.number("exp"),
        .jti = reader.string("jti"),
        .userId = reader.string("user_id"),
        .refreshAt = reader.number("refresh_at"),
        .sub = reader.optionalString("sub"),
        .metadata = JWTMetadata::fromJson(reader.object("metadata")),
        .email = reader.string("email"),
        .version = reader.integer("version"),
    };
}

QJsonObject JWTPayload::toJson() const
{
    QJsonObject object{
        {QStringLiteral("iat"), iat},
        {QStringLiteral("exp"), exp},
        {QStringLiteral("jti"), jti},
        {QStringLiteral("user_id"), userId},
        {QStringLiteral("refresh_at"), refreshAt},
        {QStringLiteral("metadata"), metadata.toJson()},
        {QStringLiteral("email"), email},
        {QStringLiteral("version"), version},
    };
    // sub is optional, so it is added after the literal through insertIfPresent instead of as a
    // fixed key.
    insertIfPresent(object, "sub", sub);
    return object;
}
