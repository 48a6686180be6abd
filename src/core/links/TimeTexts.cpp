#include "core/links/TimeTexts.h"

#include <cmath>
#include <limits>

QString formattedCurrentTimeString(const QDateTime &date)
{
    QTime time = date.toLocalTime().time();
    if (!time.isValid())
        time = QTime(0, 0); // a missing component counts as 0
    return QString::asprintf("%d:%02d:%02d.%03d", time.hour(), time.minute(), time.second(), time.msec());
}

QString formatDuration(double seconds)
{
    // 2^63 is exact as a double; anything from there up does not fit
    constexpr double limit = 9223372036854775808.0;
    if (!std::isfinite(seconds) || seconds >= limit || seconds < -limit)
        return QStringLiteral("00:00:00");
    const auto whole = static_cast<long long>(seconds);
    return QString::asprintf("%02lld:%02lld:%02lld", whole / 3600, (whole % 3600) / 60, whole % 60);
}
