#include "app/scenes/map/LocationSearchIndex.h"

#include <QHash>
#include <algorithm>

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
    m_entries.reserve(servers.size());
    for (const ServerObjectPtr &server : servers) {
        QString city = composed(server->city());
        m_entries.append(Entry{server, city, composed(server->country()), lowerComposed(server->city()),
                               lowerComposed(server->country()), CanonicalKey(city)});
    }
}

QList<ServerObjectPtr> LocationSearchIndex::containing(const QString &text) const
{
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
    const QString prefix = lowerComposed(query);
    QList<QList<qsizetype>> members;
    QHash<QString, qsizetype> groupOfCode;
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        if (!m_entries.at(i).lowerCountry.startsWith(prefix))
            continue;
        const QString &code = m_entries.at(i).server->countryCode();
        auto group = groupOfCode.constFind(code);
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
        const auto kept = std::find_if(previous.begin(), previous.end(), [&](const CountryGroup &group) {
            return group.countryCode == first->countryCode();
        });
        groups.append(CountryGroup{first->country(), first->countryCode(), sortedByCity(positions),
                                   kept != previous.end() && kept->isExpanded});
    }
    return groups;
}

QList<ServerObjectPtr> LocationSearchIndex::cities(const QString &query) const
{
    const QString part = lowerComposed(query);
    QList<qsizetype> positions;
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        if (m_entries.at(i).lowerCity.contains(part))
            positions.append(i);
    }
    return sortedByCity(std::move(positions));
}

ServerObjectPtr LocationSearchIndex::find(const QString &country, const QString &city) const
{
    const QString wantedCountry = composed(country);
    const QString wantedCity = composed(city);
    for (const Entry &entry : m_entries) {
        if (entry.country == wantedCountry && entry.city == wantedCity)
            return entry.server;
    }
    return nullptr;
}

QList<ServerObjectPtr> LocationSearchIndex::sortedByCity(QList<qsizetype> positions) const
{
    std::stable_sort(positions.begin(), positions.end(),
                     [&](qsizetype a, qsizetype b) { return m_entries.at(a).cityKey < m_entries.at(b).cityKey; });
    QList<ServerObjectPtr> sorted;
    sorted.reserve(positions.size());
    for (const qsizetype position : std::as_const(positions))
        sorted.append(m_entries.at(position).server);
    return sorted;
}
