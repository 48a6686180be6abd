#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "core/model/Reply.h"

class JsonReader;

// A position as API replies send it.
struct Coordinates
{
    double lat = 0;
    double lon = 0;

    static Coordinates fromJson(const JsonReader &reader);
    QJsonObject toJson() const;
    bool operator==(const Coordinates &) const = default;
};

struct City;

// One entry of the cities reply.
struct CityDataResponse
{
    std::optional<QStringList> apiGateways;
    QString city;
    QString code;
    Coordinates coordinates;
    QString country;
    QString countryCode;
    bool isPrivate = false;

    static CityDataResponse fromJson(const JsonReader &reader);
    QJsonObject toJson() const;
    City toModel() const;
    bool operator==(const CityDataResponse &) const = default;
};

using CitiesResponse = Reply<QList<CityDataResponse>, MessageRule::optional>;

// The domain form of one city of the catalogue.
struct City
{
    std::optional<QStringList> apiGateways;
    QString city;
    QString code;
    Coordinates coordinates;
    QString country;
    QString countryCode;
    bool isPrivate = false;

    bool operator==(const City &) const = default;
};
