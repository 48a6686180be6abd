/*
 * Splits a count of whole seconds into days, hours, minutes and seconds, then picks a form by
 * size.
 */
#include "app/connection/SessionTimeFormatter.h"

namespace {
constexpr qint64 kDay = 86400;
constexpr qint64 kHour = 3600;
constexpr qint64 kMinute = 60;

QString format(qint64 s, bool keepSeconds)
{
    const qint64 hours = s / kHour;
    const qint64 minutes = s % kHour / kMinute;
    const qint64 seconds = s % kMinute;
    const QString tail = keepSeconds ? QStringLiteral(" %1s").arg(seconds) : QString();
    if (s >= kDay)
        return QStringLiteral("%1d %2h %3m").arg(hours / 24).arg(hours % 24).arg(minutes) + tail;
    if (s >= kHour)
        return QStringLiteral("%1h %2m").arg(hours).arg(minutes) + tail;
    // Under an hour the seconds are always shown; for example, 245 s gives "4m 5s".
    if (s >= kMinute)
        return QStringLiteral("%1m %2s").arg(minutes).arg(seconds);
    if (s > 0)
        return QStringLiteral("%1s").arg(seconds);
    // Zero and every negative value end here.
    return QStringLiteral("0m");
}
} // namespace

QString formatSessionTime(qint64 seconds)
{
    return format(seconds, false);
}

QString formatSessionTimeWithSeconds(qint64 seconds)
{
    return format(seconds, true);
}
