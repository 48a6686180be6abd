#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>
#include <optional>

#include "core/model/Reply.h"

class JsonReader;

// One day of the last week.
struct DailyStatisticModel
{
    QString day;
    qint64 downloadedBytes = 0;
    qint64 sessionsTime = 0;  // seconds
    qint64 uploadedBytes = 0;

    bool operator==(const DailyStatisticModel &) const = default;
};

// The last week's usage.
struct StatisticsModel
{
    QList<DailyStatisticModel> lastWeekDaily;
    qint64 lastWeekSessionTime = 0;  // seconds
    qint64 longestSessionTime = 0;   // seconds; 0 when the service had none

    bool operator==(const StatisticsModel &) const = default;
};

// One day as sent; unreadable numbers become 0.
struct DailyStatisticResponse
{
    QString day;
    qint64 downloadedBytes = 0;
    qint64 sessionsTime = 0;
    qint64 uploadedBytes = 0;

    static DailyStatisticResponse fromJson(const JsonReader &reader);
    QJsonObject toJson() const;
    bool operator==(const DailyStatisticResponse &) const = default;
};

// The week as sent; unreadable numbers take their defaults instead of failing the reply.
struct StatisticsDataResponse
{
    QList<DailyStatisticResponse> lastWeekDaily;
    qint64 lastWeekSessionTime = 0;
    std::optional<qint64> longestSessionTime;

    static StatisticsDataResponse fromJson(const JsonReader &reader);
    QJsonObject toJson() const;
    StatisticsModel toModel() const;
    bool operator==(const StatisticsDataResponse &) const = default;
};

using StatisticsResponse = Reply<StatisticsDataResponse, MessageRule::optional>;

// A member read as an integer: an integral number, a plain decimal text (trimmed, optional sign),
// or a finite number truncated toward zero, each within 64 bits signed. Anything else fails with
// a DecodingError "Expected Int-compatible value".
qint64 decodeLossyInt(const JsonReader &reader, const char *key);
