/*
 * Builds a seeded, repeatable catalogue of server objects from a table of twenty countries, and
 * fills a map scene with recents, favourites and a connected state taken from fixed catalogue
 * positions.
 */
#include "bench/map/MapBenchScene.h"

#include <QRandomGenerator>

#include "tests/app/scenes/map/MapScene.h"

namespace {

struct Country
{
    const char *code;
    const char *name;
};

// Twenty entries, so each location's country is random.bounded(20) into this table.
constexpr Country countries[] = {
    {"USA", "United States"}, {"GBR", "United Kingdom"}, {"CAN", "Canada"},      {"CHE", "Switzerland"},
    {"DEU", "Germany"},       {"FRA", "France"},         {"NLD", "Netherlands"}, {"SWE", "Sweden"},
    {"ESP", "España"},        {"AUT", "Österreich"},     {"POL", "Poland"},      {"ITA", "Italy"},
    {"JPN", "Japan"},         {"NOR", "Norway"},         {"ARE", "UAE"},         {"SGP", "Singapore"},
    {"BRA", "Brasil"},        {"TUR", "Türkiye"},        {"AUS", "Australia"},   {"ISL", "Ísland"},
};

} // namespace

QList<ServerObjectPtr> generatedCatalogue(int count, quint32 seed)
{
    // The same seed always yields the same sequence and so an equal catalogue, though each call
    // makes fresh objects.
    QRandomGenerator random(seed);
    QList<ServerObjectPtr> catalogue;
    catalogue.reserve(count);
    for (int i = 0; i < count; ++i) {
        const Country &country = countries[random.bounded(int(std::size(countries)))];
        catalogue.append(std::make_shared<ServerObject>(
            std::nullopt, QStringLiteral("Städtchen %1").arg(random.bounded(100000)),
            ServerObject::Coordinate{random.bounded(180.0) - 90, random.bounded(360.0) - 180},
            QString::fromUtf8(country.name), QStringLiteral("c%1").arg(i, 6, 10, QLatin1Char('0')),
            QString::fromLatin1(country.code), false, false, false, i % 50 == 0));
    }
    return catalogue;
}

void furnish(MapScene &scene, const QList<ServerObjectPtr> &catalogue)
{
    QList<ServerObjectPtr> recent;
    for (int i = 1; i <= 7; ++i)
        recent.append(catalogue.at(i * 997));
    scene.recents->setRecentConnections(recent);
    scene.store->setFavoriteCountryCodes({QStringLiteral("ISL"), QStringLiteral("NOR")});
    scene.store->setFavoriteCityCodes({catalogue.at(11)->cityCode(), catalogue.at(4242)->cityCode()});
    scene.vpnState->publish(VPNConnectionState::connected(catalogue.at(1)));
}
