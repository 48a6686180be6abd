/*
 * Converts the sign-in records to and from JSON. Each fromJson builds its record from one
 * JsonReader by fixed keys, and each toJson writes a QJsonObject under the same keys. So a
 * LinkDataResponse or ReferralLinkDataResponse written by toJson reads back through fromJson.
 */
#include "core/model/SignInRecords.h"

#include "core/json/JsonReader.h"

QJsonObject AuthCodeRequest::toJson() const
{
    return {{QStringLiteral("email"), email}, {QStringLiteral("password"), password}};
}

AuthCodeData AuthCodeData::fromJson(const JsonReader &reader)
{
    return {.authToken = reader.string("auth_token"), .is2faNeeded = reader.boolean("is_2fa_needed")};
}

AuthDataResponse AuthDataResponse::fromJson(const JsonReader &reader)
{
    return {
        .auth = reader.string("auth"),
        .register_ = reader.string("register"),
        .google = reader.string("google"),
        .apple = reader.string("apple"),
    };
}

LinkDataResponse LinkDataResponse::fromJson(const JsonReader &reader)
{
    return {.link = reader.string("link")};
}

QJsonObject LinkDataResponse::toJson() const
{
    return {{QStringLiteral("link"), link}};
}

ReferralLinkDataResponse ReferralLinkDataResponse::fromJson(const JsonReader &reader)
{
    // This key is camel case, unlike the snake-case keys of the other replies, and toJson below
    // writes the same key.
    return {.referralLink = reader.string("referralLink")};
}

QJsonObject ReferralLinkDataResponse::toJson() const
{
    return {{QStringLiteral("referralLink"), referralLink}};
}
