#pragma once

#include <QList>
#include <QString>
#include <QUuid>

// An API gateway host with the country and city of its data centre, from our table of gateway
// hosts, else read from the host's name ("a-b-<country code>-<city code>-...", "Unknown" for
// what cannot be read).
struct DataCenterInfo
{
    QUuid id;  // new for every record, for lists
    QString hostname;
    QString country;
    QString city;

    // Never fails.
    static DataCenterInfo parseFromHostname(const QString &hostname);
    // Every host of the table in its order, each with new identities.
    static QList<DataCenterInfo> getAllDataCenters();

    // The same host, whatever the rest.
    bool operator==(const DataCenterInfo &other) const { return hostname == other.hostname; }
};
