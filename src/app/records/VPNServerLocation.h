#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <optional>

class JsonReader;
class ServerObject;

namespace CommonModels {

// One server location as a screen keeps it: a value with an identity of its own and a favourite
// mark, without the core location's private flag or marker state.
struct VPNServerLocation
{
    QUuid id;
    QString country;
    QString city;
    QString cityCode;
    double latitude = 0;
    double longitude = 0;
    std::optional<QStringList> apiGetways;  // the gateways serving it; absent only when decoded so
    QString countryCode;
    bool isFavorite = false;

    // A new identity each time; no server gives empty texts, coordinates 0 and no gateways.
    static VPNServerLocation from(const ServerObject *server);

    // Every key but "apiGetways" is required; unknown keys are ignored. Throws DecodingError.
    static VPNServerLocation fromJson(const JsonReader &reader);
    // Leaves "apiGetways" out when absent. Throws EncodingError for a coordinate that is not finite.
    QJsonObject toJson() const;

    // Coordinates compare as numbers: -0 equals 0, NaN equals nothing.
    bool operator==(const VPNServerLocation &) const = default;
};

size_t qHash(const VPNServerLocation &location, size_t seed = 0);

} // namespace CommonModels
