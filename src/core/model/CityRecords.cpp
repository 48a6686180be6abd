/*
 * Reads and writes coordinates and city records, and turns a decoded city into its model. The
 * gateway list is a city's only optional member, and the other members fail the decode when
 * missing.
 */
#include "core/model/CityRecords.h"

#include "core/json/JsonReader.h"
#include "core/json/JsonWriter.h"

Coordinates Coordinates::fromJson(const JsonReader &reader)
{
    // Both must be finite JSON numbers. No latitude or longitude range is checked here.
    return {.lat = reader.number("lat"), .lon = reader.number("lon")};
}

QJsonObject Coordinates::toJson() const
{
    return {{QStringLiteral("lat"), lat}, {QStringLiteral("lon"), lon}};
}

CityDataResponse CityDataResponse::fromJson(const JsonReader &reader)
{
    return {
        .apiGateways = reader.optionalStrings("api_gateways"),
        .city = reader.string("city"),
        .code = reader.string("code"),
        .coordinates = Coordinates::fromJson(reader.object("coordinates")),
        .country = reader.string("country"),
        .countryCode = reader.string("country_code"),
        .isPrivate = reader.boolean("private"),
    };
}

QJsonObject CityDataResponse::toJson() const
{
    QJsonObject object{
        {QStringLiteral("city"), city},
        {QStringLiteral("code"), code},
        {QStringLiteral("coordinates"), coordinates.toJson()},
        {QStringLiteral("country"), country},
        {QStringLiteral("country_code"), countryCode},
        {QStringLiteral("private"), isPrivate},
    };
    // A city without a gateway list writes no api_gateways member, not a null one.
    insertIfPresent(object, "api_gateways", apiGateways);
    return object;
}

City CityDataResponse::toModel() const
{
    // Positional arguments, so their order must follow City's field or constructor order.
    return City{apiGateways, city, code, coordinates, country, countryCode, isPrivate};
}
