#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QString>
#include <optional>

class JsonReader;

// The last known account state, kept in the settings store between launches.
struct StoredState
{
    std::optional<QString> lastIP;
    // Stored as seconds since 2001-01-01 00:00 UTC.
    QDateTime lastUpdateDate;
    bool twoFactorEnabled = false;

    static StoredState fromJson(const JsonReader &reader);
    QJsonObject toJson() const;
    bool operator==(const StoredState &) const = default;
};
