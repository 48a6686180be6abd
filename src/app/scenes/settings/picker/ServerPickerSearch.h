#pragma once

#include <QList>
#include <QString>

#include "core/model/ServerGroups.h"

// The picker's search over the countries in the caller's order. The lower-cased texts are made
// once per list of groups, so a keystroke only runs substring tests.
class ServerPickerSearch
{
public:
    ServerPickerSearch() = default;
    explicit ServerPickerSearch(QList<ServerDropdownGroup> groups);

    const QList<ServerDropdownGroup> &groups() const { return m_groups; }
    // All groups for an empty query; else copies (same id) of the groups that match, each holding
    // its matching cities only: every city when the country matches, else the cities whose name
    // contains the query.
    QList<ServerDropdownGroup> filtered(const QString &query) const;

    // The search text with blanks and tabs cut from both ends (line breaks stay), lower-cased.
    static QString query(const QString &searchText);
    // The lower-cased country name, and the extra words of the Emirates' codes.
    static QString countrySearchableString(const QString &countryCode, const QString &country);

private:
    struct Prepared
    {
        QString country;
        QStringList cities;
    };

    QList<ServerDropdownGroup> m_groups;
    QList<Prepared> m_prepared;  // beside m_groups
};
