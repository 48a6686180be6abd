/*
 * Decodes the usage statistics leniently: each integer member may arrive as an integral number, a
 * plain decimal text or a fractional number, and lossyInt reduces all three to a 64-bit integer or
 * none. The response records default what cannot be read instead of failing, while decodeLossyInt
 * is the strict form that fails the decoding. toModel then turns the response into the client's
 * StatisticsModel, where an absent longest session becomes 0.
 */
#include "core/model/StatisticsRecords.h"

#include <QRegularExpression>
#include <cmath>

#include "core/json/JsonReader.h"
#include "core/json/JsonWriter.h"

namespace {
std::optional<qint64> integerFromText(const QString &text)
{
    // After trimming, the text may hold only an optional sign and digits, so " 12 " gives 12 while
    // "1.5", "1e3" and an empty text give none. toLongLong then rejects overflow such as
    // "9223372036854775808".
    static const QRegularExpression plainInteger(QStringLiteral("^[+-]?[0-9]+$"));
    const QString trimmed = text.trimmed();
    if (!plainInteger.match(trimmed).hasMatch())
        return std::nullopt;
    bool ok = false;
    const qint64 value = trimmed.toLongLong(&ok);
    return ok ? std::optional(value) : std::nullopt;
}

std::optional<qint64> truncatedNumber(double number)
{
    // This is 2^63, and [-2^63, 2^63) is exactly what qint64 holds, so the cast below cannot
    // overflow. NaN and infinities give none, and -2.7 truncates to -2.
    constexpr double limit = 0x1p63;
    if (!std::isfinite(number) || number < -limit || number >= limit)
        return std::nullopt;
    return static_cast<qint64>(std::trunc(number));
}

std::optional<qint64> lossyInt(const QJsonValue &value)
{
    if (value.isString())
        return integerFromText(value.toString());
    if (!value.isDouble())
        return std::nullopt;
    // toInteger returns its default unless the number is integral and fits, so asking with
    // defaults 0 and 1 tells a real 0 from a failure. For example, 5.0 gives 5 both times, while
    // 2.5 gives 0 then 1, so it goes on to truncation and yields 2.
    const qint64 exact = value.toInteger(0);
    if (exact == value.toInteger(1))
        return exact;
    return truncatedNumber(value.toDouble());
}

// The member's lenient integer, or none when it cannot be read.
std::optional<qint64> readLossyInt(const JsonReader &reader, const char *key)
{
    return lossyInt(reader.json().value(QLatin1String(key)));
}
} // namespace

qint64 decodeLossyInt(const JsonReader &reader, const char *key)
{
    const auto value = lossyInt(reader.json().value(QLatin1String(key)));
    if (!value)
        reader.fail(key, QStringLiteral("Expected Int-compatible value"));
    return *value;
}

DailyStatisticResponse DailyStatisticResponse::fromJson(const JsonReader &reader)
{
    return {
        .day = reader.optionalString("day").value_or(QString()),
        .downloadedBytes = readLossyInt(reader, "downloaded_bytes").value_or(0),
        .sessionsTime = readLossyInt(reader, "sessions_time").value_or(0),
        .uploadedBytes = readLossyInt(reader, "uploaded_bytes").value_or(0),
    };
}

QJsonObject DailyStatisticResponse::toJson() const
{
    return {
        {QStringLiteral("day"), day},
        {QStringLiteral("downloaded_bytes"), downloadedBytes},
        {QStringLiteral("sessions_time"), sessionsTime},
        {QStringLiteral("uploaded_bytes"), uploadedBytes},
    };
}

StatisticsDataResponse StatisticsDataResponse::fromJson(const JsonReader &reader)
{
    return {
        .lastWeekDaily = reader.optionalList<DailyStatisticResponse>("last_week_daily").value_or(QList<DailyStatisticResponse>()),
        .lastWeekSessionTime = readLossyInt(reader, "last_week_session_time").value_or(0),
        .longestSessionTime = readLossyInt(reader, "longest_session_time"),
    };
}

QJsonObject StatisticsDataResponse::toJson() const
{
    QJsonObject object{
        {QStringLiteral("last_week_daily"), toJsonValue(lastWeekDaily)},
        {QStringLiteral("last_week_session_time"), lastWeekSessionTime},
    };
    insertIfPresent(object, "longest_session_time", longestSessionTime);
    return object;
}

StatisticsModel StatisticsDataResponse::toModel() const
{
    StatisticsModel model{.lastWeekSessionTime = lastWeekSessionTime,
                          .longestSessionTime = longestSessionTime.value_or(0)};
    for (const DailyStatisticResponse &day : lastWeekDaily)
        model.lastWeekDaily.append({day.day, day.downloadedBytes, day.sessionsTime, day.uploadedBytes});
    return model;
}
