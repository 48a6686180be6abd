/*
 * Reads and writes the credential record of the connect endpoint. It maps each snake_case key of
 * the reply to one field of the record.
 */
#include "core/model/ConnectRecords.h"

#include "core/json/JsonReader.h"

ConnectDataResponse ConnectDataResponse::fromJson(const JsonReader &reader)
{
    ConnectDataResponse data;
    data.city = reader.string("city");
    data.password = reader.string("password");
    data.cityCode = reader.string("city_code");
    data.serverDomain = reader.string("server_domain");
    data.username = reader.string("username");
    data.serverIP = reader.string("server_ip");
    return data;
}

QJsonObject ConnectDataResponse::toJson() const
{
    // Writes the same six keys that fromJson reads, so the two stay in step.
    return {
        {QStringLiteral("city"), city},
        {QStringLiteral("password"), password},
        {QStringLiteral("city_code"), cityCode},
        {QStringLiteral("server_domain"), serverDomain},
        {QStringLiteral("username"), username},
        {QStringLiteral("server_ip"), serverIP},
    };
}
