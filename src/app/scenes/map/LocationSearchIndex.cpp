/*
 * Builds one entry per location, once per server list, with NFC-composed and lower-cased city and
 * country names and a stable rank in city order. Every search then scans those entries. containing
 * matches case-insensitively anywhere in the name. countryGroups matches lower-cased country
 * prefixes and groups the matches by country code. cities matches lower-cased substrings and
 * returns them in city order. find needs exact composed names. Queries are prepared the same way
 * as the entries, so canonically equal texts compare equal.
 */
#include "app/scenes/map/LocationSearchIndex.h"

#include <QHash>
#include <algorithm>
#include <numeric>

#include "core/model/CanonicalText.h"

namespace {

QString composed(const QString &text)
{
    return text.normalized(QString::NormalizationForm_C);
}

// Lower-casing can decompose (U+0130 becomes i and a combining dot): compose after it.
QString lowerComposed(const QString &text)
{
    return composed(text.toLower());
}

} // namespace

LocationSearchIndex::LocationSearchIndex(const QList<ServerObjectPtr> &servers)
{
    // a catalogue has few countries: prepare each name once
    QHash<QString, std::pair<QString, QString>> countries;
    m_entries.reserve(servers.size());
    for (const ServerObjectPtr &server : servers) {
        // The cache is keyed by the raw country text, so each distinct spelling is prepared once.
        auto country = countries.constFind(server->country());
        if (country == countries.constEnd())
            country = countries.insert(server->country(), {composed(server->country()), lowerComposed(server->country())});
        m_entries.append(Entry{server, composed(server->city()), country->first, lowerComposed(server->city()),
                               country->second});
    }
    // One key per entry, built before sorting and indexed by entry position, so the comparator
    // never rebuilds a key.
    QList<CanonicalKey> keys;
    keys.reserve(m_entries.size());
    for (const Entry &entry : std::as_const(m_entries))
        keys.append(CanonicalKey(entry.city));
    m_byCity.resize(m_entries.size());
    // Example: three entries give positions 0, 1 and 2. After the stable sort, the rank loop
    // stores where each entry landed, so sortedByCity can order any subset by comparing integers.
    std::iota(m_byCity.begin(), m_byCity.end(), 0);
    std::stable_sort(m_byCity.begin(), m_byCity.end(), [&](qsizetype a, qsizetype b) { return keys.at(a) < keys.at(b); });
    for (qsizetype rank = 0; rank < m_byCity.size(); ++rank)
        m_entries[m_byCity.at(rank)].cityRank = rank;
}

QList<ServerObjectPtr> LocationSearchIndex::containing(const QString &text) const
{
    // The needle is composed but not lower-cased here. Qt's case-insensitive comparison handles
    // case instead, unlike countryGroups and cities.
    const QString needle = composed(text);
    QList<ServerObjectPtr> found;
    for (const Entry &entry : m_entries) {
        if (entry.city.contains(needle, Qt::CaseInsensitive) || entry.country.contains(needle, Qt::CaseInsensitive))
            found.append(entry.server);
    }
    return found;
}

QList<CountryGroup> LocationSearchIndex::countryGroups(const QString &query, const QList<CountryGroup> &previous) const
{
    // An empty query gives an empty prefix, which every name starts with, so every country gets a
    // group.
    const QString prefix = lowerComposed(query);
    QList<QList<qsizetype>> members;
    QHash<QString, qsizetype> groupOfCode;
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        if (!m_entries.at(i).lowerCountry.startsWith(prefix))
            continue;
        const QString &code = m_entries.at(i).server->countryCode();
        auto group = groupOfCode.constFind(code);
        // groupOfCode maps a country code to its index in members, so groups come out in the order
        // of each code's first match.
        if (group == groupOfCode.constEnd()) {
            group = groupOfCode.insert(code, members.size());
            members.append(QList<qsizetype>());
        }
        members[*group].append(i);
    }
    QList<CountryGroup> groups;
    groups.reserve(members.size());
    for (const QList<qsizetype> &positions : std::as_const(members)) {
        const ServerObjectPtr &first = m_entries.at(positions.first()).server;
        // previous is searched linearly for each group. A group with no match there starts
        // collapsed.
        const auto kept = std::find_if(previous.begin(), previous.end(), [&](const CountryGroup &group) {
            return group.countryCode == first->countryCode();
        });
        // The name and code come from the group's first entry. Entries sharing the code but with
        // another country text join the group only if their own name matched the prefix.
        groups.append(CountryGroup{first->country(), first->countryCode(), sortedByCity(positions),
                                   kept != previous.end() && kept->isExpanded});
    }
    return groups;
}

QList<ServerObjectPtr> LocationSearchIndex::cities(const QString &query) const
{
    const QString part = lowerComposed(query);
    QList<ServerObjectPtr> found;
    for (const qsizetype position : m_byCity) {
        // contains is case-sensitive here because both sides are already lower-cased. Walking
        // m_byCity gives city order with no sort.
        if (m_entries.at(position).lowerCity.contains(part))
            found.append(m_entries.at(position).server);
    }
    return found;
}

ServerObjectPtr LocationSearchIndex::find(const QString &country, const QString &city) const
{
    const QString wantedCountry = composed(country);
    const QString wantedCity = composed(city);
    for (const Entry &entry : m_entries) {
        // An exact, case-sensitive comparison of composed names; the result is null when nothing
        // matches.
        if (entry.country == wantedCountry && entry.city == wantedCity)
            return entry.server;
    }
    return nullptr;
}

QList<ServerObjectPtr> LocationSearchIndex::sortedByCity(QList<qsizetype> positions) const
{
    // Ranks are distinct, so a plain sort reproduces the stable city order for this subset.
    std::sort(positions.begin(), positions.end(),
              [&](qsizetype a, qsizetype b) { return m_entries.at(a).cityRank < m_entries.at(b).cityRank; });
    QList<ServerObjectPtr> sorted;
    sorted.reserve(positions.size());
    for (const qsizetype position : std::as_const(positions))
        sorted.append(m_entries.at(position).server);
    return sorted;
}
