/*
 * Checks both compact session-time formats against boundary durations in seconds. Zero, negative
 * and the smallest qint64 give "0m". Below a minute only seconds are shown. From one hour the
 * plain form drops the seconds that the other form keeps. Days have no upper unit, so 604800 reads
 * "7d". For example, 90061 = 86400 + 3600 + 60 + 1 reads "1d 1h 1m 1s".
 */
#include <gtest/gtest.h>
#include <limits>

#include "app/connection/SessionTimeFormatter.h"
#include "tests/support/QtPrinters.h"

namespace {
struct DurationCase
{
    const char *name;
    qint64 seconds;
    const char *plain;
    const char *withSeconds;
};

class SessionTime : public testing::TestWithParam<DurationCase>
{};
} // namespace

TEST_P(SessionTime, WritesTheCompactForms)
{
    // The structured binding takes the case's four fields in declaration order.
    const auto &[name, seconds, plain, withSeconds] = GetParam();
    EXPECT_EQ(formatSessionTime(seconds), QString::fromUtf8(plain));
    EXPECT_EQ(formatSessionTimeWithSeconds(seconds), QString::fromUtf8(withSeconds));
}

INSTANTIATE_TEST_SUITE_P(Statistics, SessionTime, testing::Values(
    DurationCase{"smallest", std::numeric_limits<qint64>::min(), "0m", "0m"},
    DurationCase{"negative", -5, "0m", "0m"},
    DurationCase{"zero", 0, "0m", "0m"},
    DurationCase{"oneSecond", 1, "1s", "1s"},
    DurationCase{"underAMinute", 59, "59s", "59s"},
    DurationCase{"oneMinute", 60, "1m 0s", "1m 0s"},
    DurationCase{"underAnHour", 3599, "59m 59s", "59m 59s"},
    DurationCase{"oneHour", 3600, "1h 0m", "1h 0m 0s"},
    DurationCase{"hourMinutesSeconds", 3725, "1h 2m", "1h 2m 5s"},
    DurationCase{"underADay", 86399, "23h 59m", "23h 59m 59s"},
    DurationCase{"oneDay", 86400, "1d 0h 0m", "1d 0h 0m 0s"},
    DurationCase{"aWeekIsDays", 604800, "7d 0h 0m", "7d 0h 0m 0s"},
    DurationCase{"dayHourMinuteSecond", 90061, "1d 1h 1m", "1d 1h 1m 1s"},
    DurationCase{"largest", std::numeric_limits<qint64>::max(), "106751991167300d 15h 30m",
                 "106751991167300d 15h 30m 7s"}),
    [](const auto &info) { return std::string(info.param.name); });
