/*
 * Checks the pure text helpers of `DiagnosticText`: time formatting, status icons by code range,
 * request-body listing, and the memory, device and error descriptions. The table-driven suites
 * name each generated test after its case's `name` field.
 */
#include <gtest/gtest.h>

#include "core/diagnostics/DiagnosticText.h"
#include "tests/support/Harness.h"

struct TimeCase { const char *name; double seconds; const char *expected; };
class FormatTime : public testing::TestWithParam<TimeCase> {};

TEST_P(FormatTime, MillisecondsBelowOneSecondElseSeconds)
{
    EXPECT_EQ(DiagnosticText::formatTime(GetParam().seconds), QString::fromUtf8(GetParam().expected));
}

// Values below one second are shown as rounded milliseconds, so 0.9996 becomes 999.6 and prints as
// "1000ms". From one second up, seconds are shown with two decimals, so 75.456 prints as "75.46s".
// Negative values also take the millisecond form.
INSTANTIATE_TEST_SUITE_P(Diagnostics, FormatTime, testing::Values(
    TimeCase{"halfASecond", 0.5, "500ms"}, TimeCase{"roundedUpToASecond", 0.9996, "1000ms"},
    TimeCase{"oneSecond", 1, "1.00s"}, TimeCase{"overAMinute", 75.456, "75.46s"},
    TimeCase{"negative", -0.25, "-250ms"}, TimeCase{"zero", 0, "0ms"}),
    [](const auto &info) { return std::string(info.param.name); });

struct IconCase { const char *name; std::optional<int> code; const char *icon; };
class StatusIcon : public testing::TestWithParam<IconCase> {};

TEST_P(StatusIcon, FollowsTheCodeRanges)
{
    EXPECT_EQ(DiagnosticText::statusIcon(GetParam().code), QString::fromUtf8(GetParam().icon));
}

// The cases sample each band: 200 and 299 are success, 401 unauthorised, 408 and -1001 timeouts,
// 503 a server error. No code gives the question mark, and 404, 600 and 199 all give the same
// default icon.
INSTANTIATE_TEST_SUITE_P(Diagnostics, StatusIcon, testing::Values(
    IconCase{"noCode", std::nullopt, "❓"}, IconCase{"ok200", 200, "✅"}, IconCase{"ok299", 299, "✅"},
    IconCase{"unauthorized401", 401, "🔐"}, IconCase{"requestTimeout408", 408, "⏱️"},
    IconCase{"timedOutBeforeAnAnswer", -1001, "⏱️"}, IconCase{"serverError503", 503, "🔥"},
    IconCase{"notFound404", 404, "❌"}, IconCase{"beyondTheRanges600", 600, "❌"}, IconCase{"below200", 199, "❌"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(DiagnosticText, RequestBodyLinesAreSortedByKey)
{
    // `QVariantMap` iterates in key order, which produces the sorted lines. Each line is indented
    // two spaces, booleans print as "true", and an empty map gives an empty string.
    const QVariantMap body{{"is_fastest", true}, {"city_code", "ams"}, {"count", 3}};
    EXPECT_EQ(DiagnosticText::formatRequestBody(body), "  city_code: ams\n  count: 3\n  is_fastest: true");
    EXPECT_EQ(DiagnosticText::formatRequestBody({}), "");
}

TEST(DiagnosticText, MemoryInfoReadsResidentPagesOrSaysUnavailable)
{
    EXPECT_TRUE(DiagnosticText::memoryInfo().endsWith(" MB used")) << DiagnosticText::memoryInfo().toStdString();
    // A missing file and content that does not parse give the same "unavailable" text.
    EXPECT_EQ(DiagnosticText::memoryInfo(QStringLiteral("/nonexistent/statm")), "Memory info unavailable");

    TempHome home;
    QFile garbage(home.file("statm"));
    ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
    garbage.write("nonsense");
    garbage.close();
    EXPECT_EQ(DiagnosticText::memoryInfo(home.file("statm")), "Memory info unavailable");
}

TEST(DiagnosticText, DeviceInfoEndsWithTheSystemText)
{
    EXPECT_FALSE(DiagnosticText::systemInfo().isEmpty());
    EXPECT_TRUE(DiagnosticText::deviceInfo().endsWith(QLatin1Char(' ') + DiagnosticText::systemInfo()));
}

TEST(DiagnosticText, ErrorDetailsNameTheErrorType)
{
    struct DiskFull : std::runtime_error { DiskFull() : std::runtime_error("full") {} };
    EXPECT_TRUE(DiagnosticText::detailedErrorInfo(DiskFull()).startsWith("Domain: "));
    EXPECT_TRUE(DiagnosticText::detailedErrorInfo(DiskFull()).contains("DiskFull"));
    // For a `std::system_error` the domain is the error category's name and the code is the
    // numeric errc value, with an empty UserInfo.
    const std::system_error refused(std::make_error_code(std::errc::connection_refused));
    EXPECT_EQ(DiagnosticText::detailedErrorInfo(refused),
              QStringLiteral("Domain: generic, Code: %1, UserInfo: {}").arg(int(std::errc::connection_refused)));
}
