/*
 * Renders the title of a country group and the text of the picker's selection, and compares picker
 * groups without their id.
 */
#include "core/model/ServerGroups.h"

#include <algorithm>

#include "text/Localized.h"

QString CountryServersGroup::displayTitle() const
{
    if (cities.isEmpty())
        return {};
    // One city gives just its name. Three cities give the localized count text filled with 3.
    if (cities.size() == 1)
        return cities.first()->city();
    return localizedString(QStringLiteral("count_cities"), {QVariant::fromValue(qint64(cities.size()))});
}

bool operator==(const ServerDropdownGroup &a, const ServerDropdownGroup &b)
{
    // std::equal with both ranges also requires equal lengths. Servers compare in order and as
    // places, so a reordered list is not equal.
    return a.country == b.country && a.countryCode == b.countryCode && a.isExpanded == b.isExpanded
        && std::equal(a.servers.begin(), a.servers.end(), b.servers.begin(), b.servers.end(), sameLocation);
}

QString ServerDropdownSelection::displayText() const
{
    // Shows the city code itself, not a city name.
    return m_cityCode ? *m_cityCode : localizedString(QStringLiteral("fastest_server"));
}
