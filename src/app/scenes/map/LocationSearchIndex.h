#pragma once

#include <QList>
#include <QString>

#include "app/scenes/map/CountryGroup.h"
#include "core/model/ServerObject.h"

// The selectable locations with their names prepared once per catalogue delivery for the
// search's three rules: composed (NFC) names, so canonically equal texts match, lower-cased
// without locale rules, and the order by city, so a keystroke sorts nothing by name.
class LocationSearchIndex
{
public:
    LocationSearchIndex() = default;
    // `servers` in the order the lists show them.
    explicit LocationSearchIndex(const QList<ServerObjectPtr> &servers);

    // In list order, the locations whose city or country contains `text`, ignoring case.
    QList<ServerObjectPtr> containing(const QString &text) const;
    // The countries whose lower-cased name begins with `query` lower-cased, one group per country
    // code in order of first match, its cities sorted by name; a group keeps the expansion of
    // the first group in `previous` with its code.
    QList<CountryGroup> countryGroups(const QString &query, const QList<CountryGroup> &previous) const;
    // The locations whose lower-cased city contains `query` lower-cased, sorted by city.
    QList<ServerObjectPtr> cities(const QString &query) const;
    // The first location with exactly this country and city.
    ServerObjectPtr find(const QString &country, const QString &city) const;

private:
    struct Entry
    {
        ServerObjectPtr server;
        QString city;
        QString country;
        QString lowerCity;
        QString lowerCountry;
        qsizetype cityRank = 0;  // position in the order by city
    };

    // The entries at `positions` (in list order) in the order by city.
    QList<ServerObjectPtr> sortedByCity(QList<qsizetype> positions) const;

    QList<Entry> m_entries;
    // Entry positions by city, stable: equal names keep list order.
    QList<qsizetype> m_byCity;
};
