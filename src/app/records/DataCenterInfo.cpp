/*
 * Maps a gateway host name to its country and city: an exact match in the fixed host table wins,
 * else dash pieces of the name are looked up as country and city codes. Each result gets a fresh
 * identity, so two parses of one name differ only there and still compare equal by host.
 */
#include "app/records/DataCenterInfo.h"

#include <QHash>
#include <array>

namespace {
struct HostRow
{
    const char *hostname;
    const char *country;
    const char *city;
};

// The service's gateway hosts.
constexpr std::array<HostRow, 17> kHosts{{
    {"gw-la.varnhold.example", "USA", "Los Angeles"},
    {"gw-chicago.varnhold.example", "USA", "Chicago"},
    {"gw-tampa.varnhold.example", "USA", "Tampa"},
    {"gw-dallas.varnhold.example", "USA", "Dallas"},
    {"gw-newyork.varnhold.example", "USA", "New York"},
    {"gw-seattle.varnhold.example", "USA", "Seattle"},
    {"gw-dusseldorf.varnhold.example", "Germany", "Dusseldorf"},
    {"gw-paris.varnhold.example", "France", "Paris"},
    {"gw-london.varnhold.example", "UK", "London"},
    {"gw-stockholm.varnhold.example", "Sweden", "Stockholm"},
    {"gw-madrid.varnhold.example", "Spain", "Madrid"},
    {"gw-munich.varnhold.example", "Germany", "Munich"},
    {"gw-manchester.varnhold.example", "UK", "Manchester"},
    {"gw-warsaw.varnhold.example", "Poland", "Warsaw"},
    {"gw-milan.varnhold.example", "Italy", "Milan"},
    {"gw-sofia.varnhold.example", "Bulgaria", "Sofia"},
    {"gw-osaka.varnhold.example", "Japan", "Osaka"},
}};

const QHash<QString, QString> &countryCodes()
{
    static const QHash<QString, QString> codes{
        {QStringLiteral("DE"), QStringLiteral("Germany")}, {QStringLiteral("FR"), QStringLiteral("France")},
        {QStringLiteral("SE"), QStringLiteral("Sweden")},  {QStringLiteral("SP"), QStringLiteral("Spain")},
        {QStringLiteral("UK"), QStringLiteral("UK")},      {QStringLiteral("US"), QStringLiteral("USA")},
        {QStringLiteral("PL"), QStringLiteral("Poland")},  {QStringLiteral("IT"), QStringLiteral("Italy")},
    };
    return codes;
}

// "SE" is Sweden in the country table and Seattle here; the tables are looked up separately, so
// the piece's position decides which applies.
const QHash<QString, QString> &cityCodes()
{
    static const QHash<QString, QString> codes{
        {QStringLiteral("DUS"), QStringLiteral("Dusseldorf")}, {QStringLiteral("PAR"), QStringLiteral("Paris")},
        {QStringLiteral("SK"), QStringLiteral("Stockholm")},   {QStringLiteral("MA"), QStringLiteral("Madrid")},
        {QStringLiteral("LON"), QStringLiteral("London")},     {QStringLiteral("CH"), QStringLiteral("Chicago")},
        {QStringLiteral("DAL"), QStringLiteral("Dallas")},     {QStringLiteral("LA"), QStringLiteral("Los Angeles")},
        {QStringLiteral("NY"), QStringLiteral("New York")},    {QStringLiteral("SE"), QStringLiteral("Seattle")},
        {QStringLiteral("SEA"), QStringLiteral("Seattle")},    {QStringLiteral("TA"), QStringLiteral("Tampa")},
        {QStringLiteral("WAR"), QStringLiteral("Warsaw")},     {QStringLiteral("MIL"), QStringLiteral("Milan")},
        {QStringLiteral("MUN"), QStringLiteral("Munich")},     {QStringLiteral("MAN"), QStringLiteral("Manchester")},
    };
    return codes;
}
} // namespace

DataCenterInfo DataCenterInfo::parseFromHostname(const QString &hostname)
{
    // Table hosts are checked first, so a table name with too few dash pieces still gets its
    // place.
    for (const HostRow &row : kHosts) {
        if (hostname == QLatin1String(row.hostname))
            return {QUuid::createUuid(), hostname, QString::fromLatin1(row.country), QString::fromLatin1(row.city)};
    }
    const QString unknown = QStringLiteral("Unknown");
    // Only the part before the first dot is split: "a-b-de-dus-x.example" gives a, b, de, dus, x,
    // and so Germany and Dusseldorf; with fewer than five pieces both are "Unknown", even if the
    // third and fourth would match.
    const QStringList pieces = hostname.section(u'.', 0, 0).split(u'-');
    if (pieces.size() < 5)
        return {QUuid::createUuid(), hostname, unknown, unknown};
    // Pieces are upper-cased before lookup, so lower-case codes match; a code not listed gives
    // "Unknown".
    return {QUuid::createUuid(), hostname, countryCodes().value(pieces.at(2).toUpper(), unknown),
            cityCodes().value(pieces.at(3).toUpper(), unknown)};
}

QList<DataCenterInfo> DataCenterInfo::getAllDataCenters()
{
    QList<DataCenterInfo> all;
    // Each table host goes through parseFromHostname, which finds it in the table, so the list
    // keeps table order and table places.
    for (const HostRow &row : kHosts)
        all.append(parseFromHostname(QString::fromLatin1(row.hostname)));
    return all;
}
