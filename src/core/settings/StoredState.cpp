/*
 * Converts the account-state snapshot to and from JSON. The date is kept as a floating-point count
 * of seconds since 2001 rather than 1970, and reading checks that number's range before a
 * QDateTime is built from it.
 */
#include "core/settings/StoredState.h"

#include <cmath>

#include "core/json/JsonReader.h"
#include "core/json/JsonWriter.h"

namespace {
// 2001-01-01 00:00 UTC in seconds since 1970.
constexpr double kReferenceDate = 978307200;
} // namespace

StoredState StoredState::fromJson(const JsonReader &reader)
{
    const double seconds = reader.number("lastUpdateDate");
    // QDateTime reaches about 292 million years either way; beyond that the date is garbage
    constexpr double kLimit = 9.0e15;
    // Written as a negated less-than so that NaN also fails the test, since every comparison with
    // NaN is false.
    if (!(std::abs(seconds) < kLimit))
        reader.fail("lastUpdateDate", QStringLiteral("out of range"));
    return {
        .lastIP = reader.optionalString("lastIP"),
        .lastUpdateDate = QDateTime::fromMSecsSinceEpoch(qRound64((seconds + kReferenceDate) * 1000), Qt::UTC),
        .twoFactorEnabled = reader.boolean("twoFactorEnabled"),
    };
}

QJsonObject StoredState::toJson() const
{
    // For example, 2001-01-01 00:00:01 UTC gives 978307201000 ms / 1000 − 978307200 = 1 second.
    QJsonObject object{
        {QStringLiteral("lastUpdateDate"), lastUpdateDate.toMSecsSinceEpoch() / 1000.0 - kReferenceDate},
        {QStringLiteral("twoFactorEnabled"), twoFactorEnabled},
    };
    insertIfPresent(object, "lastIP", lastIP);
    return object;
}
