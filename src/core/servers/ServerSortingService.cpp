/*
 * Orders servers by country rank (priority list position, then EU, then the rest), then by the
 * canonical key of the country name. The sort is stable, so ties keep their input order.
 * groupServersByCountry sorts first, buckets servers by code in order of first appearance and
 * sorts each bucket by the canonical key of the city.
 */
#include "core/servers/ServerSortingService.h"

#include <QHash>
#include <utility>

#include "core/model/CanonicalText.h"
#include "core/servers/KeyedSort.h"

QList<ServerObjectPtr> ServerSortingService::sortServers(const QList<ServerObjectPtr> &servers) const
{
    // a catalogue names few countries many times over: each key is made once per country
    QHash<std::pair<QString, QString>, std::pair<int, CanonicalKey>> keys;
    return stableSortedByKey(servers, [this, &keys](const ServerObjectPtr &server) {
        // Code and name together form the cache key, so one code under two names yields two
        // entries.
        const std::pair<QString, QString> country(server->countryCode(), server->country());
        auto found = keys.constFind(country);
        if (found == keys.constEnd())
            found = keys.insert(country, std::pair(rank(country.first), CanonicalKey(country.second)));
        // Pairs compare rank first, then name, e.g. (0, "United States") before (4, "France").
        return *found;
    });
}

QList<ServerDropdownGroup> ServerSortingService::groupServersByCountry(const QList<ServerObjectPtr> &servers) const
{
    const QList<ServerObjectPtr> ordered = sortServers(servers);
    QHash<QString, QList<ServerObjectPtr>> byCode;
    QStringList codes;  // in order of first appearance
    for (const ServerObjectPtr &server : ordered) {
        // operator[] inserts an empty list on first sight, so the empty check marks a code's first
        // appearance.
        auto &cities = byCode[server->countryCode()];
        if (cities.isEmpty())
            codes.append(server->countryCode());
        cities.append(server);
    }
    QList<ServerDropdownGroup> groups;
    groups.reserve(codes.size());
    for (const QString &code : std::as_const(codes)) {
        // Every code in codes was added with at least one server, so first() always has an
        // element.
        const QList<ServerObjectPtr> &cities = *byCode.constFind(code);
        ServerDropdownGroup group;
        // The group takes the country name of its first server in sorted order, even if servers
        // sharing the code carry other names.
        group.country = cities.first()->country();
        group.countryCode = code;
        group.servers =
            stableSortedByKey(cities, [](const ServerObjectPtr &server) { return CanonicalKey(server->city()); });
        groups.append(std::move(group));
    }
    return groups;
}

int ServerSortingService::rank(const QString &countryCode) const
{
    const qsizetype priority = m_priorityCountries.indexOf(countryCode);
    if (priority >= 0)
        return int(priority);
    // E.g. USA 0, GBR 1, CAN 2, CHE 3, FRA 4, any other code 5; "usa" gets 5, as matching is
    // exact.
    return m_euCountries.contains(countryCode) ? int(m_priorityCountries.size()) : int(m_priorityCountries.size()) + 1;
}
