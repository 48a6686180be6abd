/*
 * Converts server locations between a core server object, JSON and a hash: building from a server
 * always gives a new identity and no favourite mark, reading and writing use the same keys, and
 * the hash follows the defaulted equality member by member.
 */
#include "app/records/VPNServerLocation.h"

#include <QHashFunctions>
#include <cmath>

#include "app/records/EncodingError.h"
#include "app/records/RecordCoding.h"
#include "core/json/JsonReader.h"
#include "core/model/ServerObject.h"

namespace CommonModels {

namespace {
// Rejects NaN and infinities before they reach the JSON object, naming the coordinate's key in the
// error.
double finite(double value, const char *key)
{
    // QJsonValue would write null and the record would not read back
    if (!std::isfinite(value))
        throw EncodingError(QString::fromLatin1(key), QStringLiteral("not a finite number"));
    return value;
}

// Equal numbers hash alike: -0 as 0.
size_t hashOf(double value, size_t seed)
{
    // Equality treats -0 and 0 as equal but their bit patterns differ, so both are hashed as 0 to
    // keep equal records hashing alike.
    return ::qHash(value == 0 ? 0.0 : value, seed);
}
} // namespace

VPNServerLocation VPNServerLocation::from(const ServerObject *server)
{
    if (!server)
        return {QUuid::createUuid(), {}, {}, {}, 0, 0, QStringList(), {}, false};
    return {QUuid::createUuid(),
            server->country(),
            server->city(),
            server->cityCode(),
            server->latitude(),
            server->longitude(),
            server->apiGateways().value_or(QStringList()),
            server->countryCode(),
            false};
}

VPNServerLocation VPNServerLocation::fromJson(const JsonReader &reader)
{
    return {readUuid(reader, "id"),
            reader.string("country"),
            reader.string("city"),
            reader.string("cityCode"),
            reader.number("latitude"),
            reader.number("longitude"),
            reader.optionalStrings("apiGetways"),
            reader.string("countryCode"),
            reader.boolean("isFavorite")};
}

QJsonObject VPNServerLocation::toJson() const
{
    QJsonObject object{{QStringLiteral("id"), id.toString(QUuid::WithoutBraces)},
                       {QStringLiteral("country"), country},
                       {QStringLiteral("city"), city},
                       {QStringLiteral("cityCode"), cityCode},
                       {QStringLiteral("latitude"), finite(latitude, "latitude")},
                       {QStringLiteral("longitude"), finite(longitude, "longitude")},
                       {QStringLiteral("countryCode"), countryCode},
                       {QStringLiteral("isFavorite"), isFavorite}};
    if (apiGetways)
        object.insert(QStringLiteral("apiGetways"), QJsonArray::fromStringList(*apiGetways));
    return object;
}

size_t qHash(const VPNServerLocation &location, size_t seed)
{
    QtPrivate::QHashCombine combine;
    seed = combine(seed, location.id);
    seed = combine(seed, location.country);
    seed = combine(seed, location.city);
    seed = combine(seed, location.cityCode);
    seed = hashOf(location.latitude, seed);
    seed = hashOf(location.longitude, seed);
    // Presence is mixed in first, so an absent list and an empty one, which compare unequal, also
    // hash differently; the size is mixed in before the items.
    seed = combine(seed, location.apiGetways.has_value());
    if (location.apiGetways) {
        seed = combine(seed, location.apiGetways->size());
        for (const QString &gateway : *location.apiGetways)
            seed = combine(seed, gateway);
    }
    seed = combine(seed, location.countryCode);
    return combine(seed, location.isFavorite);
}

} // namespace CommonModels
