#pragma once

#include <QJsonObject>
#include <QString>

#include "core/model/Reply.h"

class JsonReader;

// The credentials of one connection as the connect endpoint sends them.
struct ConnectDataResponse
{
    QString city;
    QString cityCode;
    QString password;
    QString serverDomain;
    QString username;
    QString serverIP;

    static ConnectDataResponse fromJson(const JsonReader &reader);
    QJsonObject toJson() const;
    bool operator==(const ConnectDataResponse &) const = default;
};

using ConnectResponse = Reply<ConnectDataResponse, MessageRule::required>;

// The credentials of one connection: the assigned location, the tunnel's sign-in and the server.
struct ConnectModel
{
    QString city;
    QString cityCode;
    QString password;
    QString serverDomain;
    QString username;
    QString serverIP;

    bool operator==(const ConnectModel &) const = default;
};
