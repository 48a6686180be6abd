/*
 * Reads and writes the two token records. TokenDataResponse uses the service's snake-case keys and
 * TokenDataModel uses the camel-case field names, so a stored model and a reply body cannot be
 * read through each other's fromJson. In both, the access and refresh tokens go through
 * reader.string, while the recovery token and e-mail are optional.
 */
#include "core/model/TokenRecords.h"

#include "core/json/JsonReader.h"
#include "core/json/JsonWriter.h"

TokenDataResponse TokenDataResponse::fromJson(const JsonReader &reader)
{
    return {
        .accessToken = reader.string("access_token"),
        .refreshToken = reader.string("refresh_token"),
        .recoveryToken = reader.optionalString("recovery_token"),
        .email = reader.optionalString("email"),
    };
}

QJsonObject TokenDataResponse::toJson() const
{
    QJsonObject object{{QStringLiteral("access_token"), accessToken}, {QStringLiteral("refresh_token"), refreshToken}};
    insertIfPresent(object, "recovery_token", recoveryToken);
    insertIfPresent(object, "email", email);
    return object;
}

TokenDataModel TokenDataModel::fromJson(const JsonReader &reader)
{
    return {
        .accessToken = reader.string("accessToken"),
        .refreshToken = reader.string("refreshToken"),
        .recoveryToken = reader.optionalString("recoveryToken"),
        .email = reader.optionalString("email"),
    };
}

QJsonObject TokenDataModel::toJson() const
{
    QJsonObject object{{QStringLiteral("accessToken"), accessToken}, {QStringLiteral("refreshToken"), refreshToken}};
    insertIfPresent(object, "recoveryToken", recoveryToken);
    insertIfPresent(object, "email", email);
    return object;
}
