/*
 * Buckets servers by country code in a hash, while a separate list records each code's first
 * appearance, since the hash keeps no order. Each bucket is then sorted by a canonical key of the
 * city name. It becomes a collapsed group named after its first server's country.
 */
#include "app/scenes/map/list/CountryGrouping.h"

#include <QHash>
#include <algorithm>
#include <vector>

#include "core/model/CanonicalText.h"

QList<CountryGroup> groupServersByCountry(const QList<ServerObjectPtr> &servers)
{
    QStringList codes;
    QHash<QString, QList<ServerObjectPtr>> byCode;
    for (const ServerObjectPtr &server : servers) {
        // Null entries join no group.
        if (!server)
            continue;
        auto found = byCode.find(server->countryCode());
        if (found == byCode.end()) {
            codes.append(server->countryCode());
            found = byCode.insert(server->countryCode(), {});
        }
        found->append(server);
    }
    QList<CountryGroup> groups;
    groups.reserve(codes.size());
    for (const QString &code : codes) {
        const QList<ServerObjectPtr> &members = byCode.value(code);
        // keys normalised once per city, not once per comparison
        std::vector<std::pair<CanonicalKey, ServerObjectPtr>> keyed;
        keyed.reserve(members.size());
        for (const ServerObjectPtr &server : members)
            keyed.emplace_back(CanonicalKey(server->city()), server);
        // The sort is stable, so cities with equal keys keep their input order.
        std::stable_sort(keyed.begin(), keyed.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
        CountryGroup group{members.first()->country(), code, {}, false};
        group.servers.reserve(members.size());
        for (auto &entry : keyed)
            group.servers.append(std::move(entry.second));
        groups.append(std::move(group));
    }
    return groups;
}
