/*
 * Checks the week chart's bars and its date handling. weekBars takes per-day entries of a date
 * text and seconds. It keeps those in the week that contains today, as the given locale counts
 * weeks, and returns seven bars ordered Sunday first with the locale's day names.
 * parseStatisticsDay and statisticsDayText are held to strict ASCII year-month-day text in both
 * directions. All cases share one Wednesday as today and one set of entries around its week.
 */
#include <gtest/gtest.h>

#include "app/scenes/statistics/StatisticsWeek.h"
#include "tests/support/QtPrinters.h"

namespace {

// Qt's weekday numbers in the chart's order, Sunday first.
constexpr int kChartOrder[] = {7, 1, 2, 3, 4, 5, 6};
// A Wednesday: its week starts on Sunday the 6th, Monday the 7th or Saturday the 5th.
const QDate kToday(2026, 12, 9);

// Builds an entry with the day text and the seconds in the third field; the other two numbers stay
// zero, as only the seconds are checked here.
DailyStatisticModel entry(const char *day, qint64 seconds)
{
    return {QString::fromLatin1(day), 0, seconds, 0};
}

// Around the week of kToday: the Saturday before, Sunday, Monday, the Saturday and Sunday after.
const QList<DailyStatisticModel> kEntries = {entry("2026-12-05", 1 * 3600), entry("2026-12-06", 2 * 3600),
                                             entry("2026-12-07", 3 * 3600), entry("2026-12-12", 4 * 3600),
                                             entry("2026-12-13", 5 * 3600)};

// Keeps the bars' hours in bar order, so a whole week compares with one expectation.
QList<double> hoursOf(const QList<StatisticsDayConnectionInfo> &bars)
{
    QList<double> hours;
    for (const StatisticsDayConnectionInfo &bar : bars)
        hours.append(bar.hours);
    return hours;
}

struct WeekCase
{
    const char *name;
    const char *locale;
    Qt::DayOfWeek firstDay;
    QList<double> hours;  // Sunday first
};

class WeekBars : public testing::TestWithParam<WeekCase>
{};

} // namespace

TEST_P(WeekBars, KeepTheLocalesCurrentWeekSundayFirst)
{
    const auto &[name, localeName, firstDay, hours] = GetParam();
    const QLocale locale(QString::fromLatin1(localeName));
    // Stops the case if the platform's locale data starts the week on another day, since the
    // expected hours depend on where the week begins.
    ASSERT_EQ(locale.firstDayOfWeek(), firstDay) << "the case needs a locale whose week starts elsewhere";

    const QList<StatisticsDayConnectionInfo> bars = weekBars(kEntries, kToday, locale);

    EXPECT_EQ(hoursOf(bars), hours);
    ASSERT_EQ(bars.size(), 7);
    for (int i = 0; i < 7; ++i) {
        // Labels follow the Sunday-first chart order whatever day the locale starts on; the index
        // is printed to locate a mismatch.
        EXPECT_EQ(bars[i].day, locale.dayName(kChartOrder[i], QLocale::LongFormat)) << i;
        EXPECT_EQ(bars[i].shortDay, locale.dayName(kChartOrder[i], QLocale::ShortFormat)) << i;
    }
}

// Each locale frames a different week around the Wednesday. en_US runs Sunday to Saturday, so
// Sunday, Monday and Saturday hold 2, 3 and 4. en_GB runs Monday to the next Sunday, so the Sunday
// bar takes the later Sunday's 5. ar_EG runs Saturday to Friday, so the Saturday bar takes the
// earlier Saturday's 1.
INSTANTIATE_TEST_SUITE_P(Statistics, WeekBars, testing::Values(
    WeekCase{"sundayFirst", "en_US", Qt::Sunday, {2, 3, 0, 0, 0, 0, 4}},
    WeekCase{"mondayFirst", "en_GB", Qt::Monday, {5, 3, 0, 0, 0, 0, 4}},
    WeekCase{"saturdayFirst", "ar_EG", Qt::Saturday, {2, 3, 0, 0, 0, 0, 1}}),
    [](const auto &info) { return std::string(info.param.name); });

// With no entries, every bar is still built at zero hours, with US English names from Sunday to
// Saturday.
TEST(StatisticsWeek, AnEmptyReplyGivesSevenEmptyBars)
{
    const QList<StatisticsDayConnectionInfo> bars = weekBars({}, kToday, QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(hoursOf(bars), QList<double>(7, 0.0));
    EXPECT_EQ(bars.first().day, QStringLiteral("Sunday"));
    EXPECT_EQ(bars.last().shortDay, QStringLiteral("Sat"));
}

TEST(StatisticsWeek, ADateNamedTwiceAddsItsHours)
{
    // Two entries for the Monday add up: 3600 + 5400 seconds is 2.5 hours in bar 1, and 1800
    // seconds on Tuesday is 0.5 in bar 2.
    const QList<StatisticsDayConnectionInfo> bars =
        weekBars({entry("2026-12-07", 3600), entry("2026-12-07", 5400), entry("2026-12-08", 1800)}, kToday,
                 QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(hoursOf(bars), (QList<double>{0, 2.5, 0.5, 0, 0, 0, 0}));
}

TEST(StatisticsWeek, HoursAreSecondsOverAnHourUnrounded)
{
    const QList<StatisticsDayConnectionInfo> bars =
        weekBars({entry("2026-12-09", 3725)}, kToday, QLocale(QLocale::English, QLocale::UnitedStates));
    // Index 3 is Wednesday in Sunday-first order; 3725 seconds must stay 1.0347... hours rather
    // than be rounded.
    EXPECT_DOUBLE_EQ(bars[3].hours, 3725 / 3600.0);
}

TEST(StatisticsWeek, EveryRecomputationMakesNewIdentities)
{
    const QLocale locale(QLocale::English, QLocale::UnitedStates);
    const auto first = weekBars(kEntries, kToday, locale);
    const auto second = weekBars(kEntries, kToday, locale);
    // Two calls on the same input must not reuse any bar's id.
    for (int i = 0; i < 7; ++i)
        EXPECT_NE(first[i].id, second[i].id);
}

TEST(StatisticsWeek, DatesParseOnlyAsAsciiYearMonthDay)
{
    // Only zero-padded yyyy-MM-dd in ASCII digits naming a real date parses, leap days included.
    // Unpadded parts, a time suffix, a leading space, other separators, impossible days or months,
    // an empty string, a sign and non-ASCII digits all give nullopt.
    EXPECT_EQ(parseStatisticsDay(QStringLiteral("2026-12-09")), QDate(2026, 12, 9));
    EXPECT_EQ(parseStatisticsDay(QStringLiteral("2024-02-29")), QDate(2024, 2, 29));
    for (const QString &text : {QStringLiteral("2026-12-9"), QStringLiteral("2026-12-09T00:00"),
                                QStringLiteral(" 2026-12-09"), QStringLiteral("2026/12/09"),
                                QStringLiteral("2026-02-30"), QStringLiteral("2026-13-01"), QString(),
                                QStringLiteral("+026-12-09"), QString::fromUtf8("٢٠٢٦-١٢-٠٩")})
        EXPECT_EQ(parseStatisticsDay(text), std::nullopt) << text.toStdString();
    // getDayOfWeek gives no day for text that does not parse.
    EXPECT_FALSE(getDayOfWeek(QStringLiteral("2026-12-9"), kToday, QLocale(QLocale::English)).has_value());
}

TEST(StatisticsWeek, TodayIsWrittenInAsciiDigitsWhateverTheSystemLocale)
{
    // The default locale is saved and restored before checking, so later tests run under the
    // original default.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::Arabic, QLocale::Egypt));
    const QString text = statisticsDayText(kToday);
    QLocale::setDefault(before);
    EXPECT_EQ(text, QStringLiteral("2026-12-09"));
}
