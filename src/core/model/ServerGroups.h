#pragma once

#include <QList>
#include <QString>
#include <QUuid>
#include <optional>

#include "core/model/ServerObject.h"

// The locations of one country, as the server list shows them.
struct CountryServersGroup
{
    QString country;
    QList<ServerObjectPtr> cities;

    qsizetype citiesCount() const { return cities.size(); }
    // Empty for no city, the city's name for one, else the localized city count.
    QString displayTitle() const;
};

// One country in the default-location picker.
struct ServerDropdownGroup
{
    QUuid id = QUuid::createUuid();
    QString country;
    QString countryCode;
    QList<ServerObjectPtr> servers;
    bool isExpanded = false;

    bool isSingleServer() const { return servers.size() == 1; }
    // Everything but the id; locations compare as places.
    friend bool operator==(const ServerDropdownGroup &a, const ServerDropdownGroup &b);
};

// The default location chosen in the picker: one city by code, or the fastest server.
class ServerDropdownSelection
{
public:
    static ServerDropdownSelection server(QString cityCode) { return ServerDropdownSelection(std::move(cityCode)); }
    static ServerDropdownSelection fastest() { return ServerDropdownSelection(std::nullopt); }

    bool isFastest() const { return !m_cityCode; }
    // The city code; empty for the fastest server.
    QString cityCode() const { return m_cityCode.value_or(QString()); }
    QString displayText() const;
    bool operator==(const ServerDropdownSelection &) const = default;

private:
    explicit ServerDropdownSelection(std::optional<QString> cityCode) : m_cityCode(std::move(cityCode)) {}
    std::optional<QString> m_cityCode;
};
