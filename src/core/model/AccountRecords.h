#pragma once

#include <QJsonObject>
#include <QString>

#include "core/model/CityRecords.h"
#include "core/model/Reply.h"

class JsonReader;

// The account state as the service sees it.
struct StateData
{
    QString city;
    QString country;
    Coordinates coordinates;
    QString ip;
    QString referralLink;
    bool twoFactorEnabled = false;
    bool isTest = false;

    bool operator==(const StateData &) const = default;
};

// The account state as sent; every member is required.
struct StateDataResponse
{
    QString city;
    QString country;
    Coordinates coordinates;
    QString ip;
    QString referralLink;
    bool twoFactorEnabled = false;
    bool isTest = false;

    static StateDataResponse fromJson(const JsonReader &reader);
    StateData toModel() const;
};

using StateResponse = Reply<StateDataResponse, MessageRule::required>;

// The public address the service sees.
struct IPData
{
    QString ip;

    static IPData fromJson(const JsonReader &reader);
    QJsonObject toJson() const;
    bool operator==(const IPData &) const = default;
};

using IPResponse = Reply<IPData, MessageRule::required>;
