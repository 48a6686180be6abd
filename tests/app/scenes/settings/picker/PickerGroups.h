/*
 * Builds picker test catalogues from a compact literal form. Each country becomes one
 * ServerDropdownGroup, and each city in it becomes a ServerObject. Every ServerObject has a
 * nullopt first argument, a default coordinate and four false flags.
 */
#pragma once

#include <QList>
#include <QString>
#include <initializer_list>
#include <memory>
#include <utility>

#include "core/model/ServerGroups.h"
#include "core/model/ServerObject.h"

// Countries for the picker written as {country, code, {{city, cityCode}, ...}}.
struct PickerCountry
{
    QString country;
    QString countryCode;
    // Each pair is the city name followed by the city code.
    QList<std::pair<QString, QString>> cities;
};

inline QList<ServerDropdownGroup> pickerGroups(std::initializer_list<PickerCountry> countries)
{
    QList<ServerDropdownGroup> groups;
    for (const PickerCountry &country : countries) {
        ServerDropdownGroup group;
        group.country = country.country;
        group.countryCode = country.countryCode;
        // Input order is kept: groups follow the order countries were given, and servers follow
        // their city order.
        for (const auto &[city, cityCode] : country.cities)
            group.servers.append(std::make_shared<ServerObject>(std::nullopt, city, ServerObject::Coordinate{},
                                                                country.country, cityCode, country.countryCode, false,
                                                                false, false, false));
        groups.append(group);
    }
    return groups;
}
