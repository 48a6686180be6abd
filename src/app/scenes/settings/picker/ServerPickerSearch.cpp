/*
 * Filters server groups against a search query, using texts lower-cased once in the constructor.
 * For each group, m_prepared holds the country text from countrySearchableString and each city's
 * name, at the same indices as m_groups and their servers. filtered then runs only substring
 * tests. Those tests are case-sensitive, so callers pass the text through query first to
 * lower-case it.
 */
#include "app/scenes/settings/picker/ServerPickerSearch.h"

namespace {

// Unicode space separators and the tab; line breaks are not blanks here.
bool isBlank(QChar c)
{
    return c == u'\t' || c.category() == QChar::Separator_Space;
}

} // namespace

ServerPickerSearch::ServerPickerSearch(QList<ServerDropdownGroup> groups) : m_groups(std::move(groups))
{
    m_prepared.reserve(m_groups.size());
    for (const ServerDropdownGroup &group : std::as_const(m_groups)) {
        Prepared prepared{countrySearchableString(group.countryCode, group.country), {}};
        prepared.cities.reserve(group.servers.size());
        for (const ServerObjectPtr &server : group.servers)
            prepared.cities.append(server->city().toLower());
        m_prepared.append(std::move(prepared));
    }
}

QList<ServerDropdownGroup> ServerPickerSearch::filtered(const QString &query) const
{
    if (query.isEmpty())
        return m_groups;
    QList<ServerDropdownGroup> found;
    for (qsizetype g = 0; g < m_groups.size(); ++g) {
        const ServerDropdownGroup &group = m_groups.at(g);
        const Prepared &prepared = m_prepared.at(g);
        // A country match keeps the whole group, but a group without servers is dropped even then.
        if (prepared.country.contains(query)) {
            if (!group.servers.isEmpty())
                found.append(group);
            continue;
        }
        // Example: the query "par" on a group with the cities Paris and Lyon keeps a copy holding
        // only Paris. If no city matches, the group is left out.
        QList<ServerObjectPtr> kept;
        for (qsizetype c = 0; c < group.servers.size(); ++c) {
            if (prepared.cities.at(c).contains(query))
                kept.append(group.servers.at(c));
        }
        if (kept.isEmpty())
            continue;
        ServerDropdownGroup copy = group;
        copy.servers = std::move(kept);
        found.append(std::move(copy));
    }
    return found;
}

QString ServerPickerSearch::query(const QString &searchText)
{
    qsizetype begin = 0;
    qsizetype end = searchText.size();
    // Example: "\t Paris \n" keeps its trailing line break, which is not blank, and gives "paris
    // \n".
    while (begin < end && isBlank(searchText.at(begin)))
        ++begin;
    while (end > begin && isBlank(searchText.at(end - 1)))
        --end;
    return searchText.mid(begin, end - begin).toLower();
}

QString ServerPickerSearch::countrySearchableString(const QString &countryCode, const QString &country)
{
    static const QStringList emirates{QStringLiteral("AE"), QStringLiteral("UAE"), QStringLiteral("ARE")};
    QString text = country.toLower();
    // Any of the three listed codes adds the extra words, so a search for those words finds the
    // country.
    if (emirates.contains(countryCode))
        text += QStringLiteral(" uae united arab emirates emirates");
    return text;
}
