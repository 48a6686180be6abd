#pragma once

#include <QDate>
#include <QList>
#include <QLocale>
#include <QString>
#include <optional>

#include "app/scenes/statistics/StatisticsEntities.h"
#include "core/model/StatisticsRecords.h"

// A weekday's names in a locale's calendar.
struct WeekdayNames
{
    QString day;
    QString shortDay;
};

// A date as the service writes it, ASCII "yyyy-MM-dd" and nothing else; none when it is not one.
std::optional<QDate> parseStatisticsDay(const QString &text);
// Today as the service writes dates, whatever the locale's digits.
QString statisticsDayText(QDate date);

// The names of the weekday of `text` when it lies in the same week as `today`, weeks starting on
// the locale's first day; none for another week or a text that is no date.
std::optional<WeekdayNames> getDayOfWeek(const QString &text, QDate today, const QLocale &locale);

// Seven bars, Sunday first, named by the locale; a day's hours from `days` (a day named twice adds
// up), the others `defaultHours`.
QList<StatisticsDayConnectionInfo> completeWeekData(const QList<StatisticsDayConnectionInfo> &days,
                                                    double defaultHours, const QLocale &locale);

// The bars of the week holding `today` from the service's daily entries.
QList<StatisticsDayConnectionInfo> weekBars(const QList<DailyStatisticModel> &entries, QDate today,
                                            const QLocale &locale);
