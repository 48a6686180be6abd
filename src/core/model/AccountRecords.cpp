/*
 * Decodes the account-state and public-address replies and stops at the first missing or mistyped
 * member. The decoded state is copied into its model form.
 */
#include "core/model/AccountRecords.h"

#include "core/json/JsonReader.h"

StateDataResponse StateDataResponse::fromJson(const JsonReader &reader)
{
    return {
        .city = reader.string("city"),
        .country = reader.string("country"),
        .coordinates = Coordinates::fromJson(reader.object("coordinates")),
        .ip = reader.string("ip"),
        .referralLink = reader.string("referral_link"),
        .twoFactorEnabled = reader.boolean("is_2fa_enabled"),
        .isTest = reader.boolean("is_test"),
    };
}

StateData StateDataResponse::toModel() const
{
    // Positional initialization; the order must match StateData's field order, so a field added to
    // either type needs both changed.
    return {city, country, coordinates, ip, referralLink, twoFactorEnabled, isTest};
}

IPData IPData::fromJson(const JsonReader &reader)
{
    return {.ip = reader.string("ip")};
}

QJsonObject IPData::toJson() const
{
    return {{QStringLiteral("ip"), ip}};
}
