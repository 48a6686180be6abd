/*
 * Turns the service's daily entries into the chart's seven bars. Each entry's day must be a strict
 * yyyy-MM-dd date in the same week as today, with weeks starting on the locale's first day. Its
 * seconds are divided into hours, and the entries are laid onto a fixed Sunday-first row keyed by
 * the locale's long day name, with zero for any day that has none.
 */
#include "app/scenes/statistics/StatisticsWeek.h"

#include <QHash>

namespace {

// Qt numbers weekdays Monday 1 to Sunday 7; the chart starts on Sunday.
constexpr int kSundayFirst[] = {7, 1, 2, 3, 4, 5, 6};

QDate startOfWeek(QDate date, Qt::DayOfWeek firstDay)
{
    // The number of days back to the week's first day. Example: with a Monday start, a Sunday
    // gives (7-1+7)%7 = 6 days back; with a Sunday start, a Wednesday gives (3-7+7)%7 = 3 days
    // back.
    return date.addDays(-((date.dayOfWeek() - firstDay + 7) % 7));
}

bool isAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

} // namespace

std::optional<QDate> parseStatisticsDay(const QString &text)
{
    if (text.size() != 10 || text[4] != QLatin1Char('-') || text[7] != QLatin1Char('-'))
        return std::nullopt;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (i != 4 && i != 7 && !isAsciiDigit(text[i]))
            return std::nullopt;
    }
    // The digits were checked above, so each part parses; QDate then rejects values such as month
    // 13 or a 31st in a 30-day month.
    const QDate date(text.left(4).toInt(), text.mid(5, 2).toInt(), text.mid(8, 2).toInt());
    if (!date.isValid())
        return std::nullopt;
    return date;
}

QString statisticsDayText(QDate date)
{
    // QDate::toString writes ASCII digits whatever the system locale
    return date.toString(QStringLiteral("yyyy-MM-dd"));
}

std::optional<WeekdayNames> getDayOfWeek(const QString &text, QDate today, const QLocale &locale)
{
    const std::optional<QDate> date = parseStatisticsDay(text);
    if (!date)
        return std::nullopt;
    const Qt::DayOfWeek firstDay = locale.firstDayOfWeek();
    if (startOfWeek(*date, firstDay) != startOfWeek(today, firstDay))
        return std::nullopt;
    const int weekday = date->dayOfWeek();
    return WeekdayNames{locale.dayName(weekday, QLocale::LongFormat), locale.dayName(weekday, QLocale::ShortFormat)};
}

QList<StatisticsDayConnectionInfo> completeWeekData(const QList<StatisticsDayConnectionInfo> &days,
                                                    double defaultHours, const QLocale &locale)
{
    // Keyed by the locale's long day name, the same names weekBars writes, so both must use one
    // locale for the days to match.
    QHash<QString, double> hoursByDay;
    for (const StatisticsDayConnectionInfo &day : days)
        hoursByDay[day.day] += day.hours;

    QList<StatisticsDayConnectionInfo> week;
    for (const int weekday : kSundayFirst) {
        StatisticsDayConnectionInfo bar;
        bar.day = locale.dayName(weekday, QLocale::LongFormat);
        bar.shortDay = locale.dayName(weekday, QLocale::ShortFormat);
        // A day with no entry takes defaultHours.
        bar.hours = hoursByDay.value(bar.day, defaultHours);
        week.append(bar);
    }
    return week;
}

QList<StatisticsDayConnectionInfo> weekBars(const QList<DailyStatisticModel> &entries, QDate today,
                                            const QLocale &locale)
{
    QList<StatisticsDayConnectionInfo> days;
    for (const DailyStatisticModel &entry : entries) {
        const std::optional<WeekdayNames> names = getDayOfWeek(entry.day, today, locale);
        if (!names)
            continue;
        StatisticsDayConnectionInfo day;
        day.day = names->day;
        day.shortDay = names->shortDay;
        // Example: 5400 seconds gives 1.5 hours.
        day.hours = static_cast<double>(entry.sessionsTime) / 3600.0;
        days.append(day);
    }
    return completeWeekData(days, 0, locale);
}
