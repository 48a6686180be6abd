/*
 * Checks decodeLossyInt and the statistics reply built on it. Counts may arrive as numbers or as
 * text, and fractions are cut toward zero. Unreadable scalar values give defaults in the model,
 * while a wrong structure or a wrong day or message type fails the decode with a member path.
 */
#include <gtest/gtest.h>

#include <QJsonDocument>

#include "core/json/JsonReader.h"
#include "core/model/StatisticsRecords.h"
#include "tests/support/QtPrinters.h"

namespace {

// An empty expected means the value must be rejected with DecodingError.
struct LossyIntCase
{
    const char *name;
    const char *json;
    std::optional<qint64> expected;
};

class DecodeLossyInt : public testing::TestWithParam<LossyIntCase> {};

TEST_P(DecodeLossyInt, ReadsAnIntegerOrRejects)
{
    const auto &[name, json, expected] = GetParam();
    // The case's JSON becomes the value of member "v" in a one-member object.
    const JsonReader reader = JsonReader::fromBody(QByteArray(R"({"v":)") + json + '}');
    if (expected)
        EXPECT_EQ(decodeLossyInt(reader, "v"), *expected);
    else
        EXPECT_THROW(decodeLossyInt(reader, "v"), DecodingError);
}

INSTANTIATE_TEST_SUITE_P(Statistics, DecodeLossyInt, testing::Values(
    LossyIntCase{"number", "90", 90},
    LossyIntCase{"text", R"("90")", 90},
    LossyIntCase{"paddedText", R"(" 90\n")", 90},
    LossyIntCase{"fraction", "90.7", 90},
    LossyIntCase{"plusText", R"("+12")", 12},
    LossyIntCase{"minusText", R"("-12")", -12},
    LossyIntCase{"wholeDouble", "12.0", 12},
    LossyIntCase{"negativeFraction", "-4.9", -4},
    LossyIntCase{"maxText", R"("9223372036854775807")", std::numeric_limits<qint64>::max()},
    LossyIntCase{"minNumber", "-9223372036854775808", std::numeric_limits<qint64>::min()},
    LossyIntCase{"overflowText", R"("9223372036854775808")", std::nullopt},
    LossyIntCase{"fractionText", R"("4.5")", std::nullopt},
    LossyIntCase{"exponentText", R"("1e3")", std::nullopt},
    LossyIntCase{"trailingLetter", R"("12a")", std::nullopt},
    LossyIntCase{"signOnly", R"("-")", std::nullopt},
    LossyIntCase{"empty", R"("")", std::nullopt},
    LossyIntCase{"blank", R"("  ")", std::nullopt},
    LossyIntCase{"letters", R"("abc")", std::nullopt},
    LossyIntCase{"beyond64Bits", "1e19", std::nullopt},
    LossyIntCase{"boolean", "true", std::nullopt},
    LossyIntCase{"null", "null", std::nullopt},
    LossyIntCase{"object", "{}", std::nullopt},
    LossyIntCase{"array", "[1]", std::nullopt}),
    [](const auto &info) { return std::string(info.param.name); });

// The path includes the parent object, and the reason text is fixed.
TEST(DecodeLossyIntError, NamesTheMemberAndTheExpectation)
{
    const JsonReader reader = JsonReader::fromBody(R"({"data":{}})");
    try {
        decodeLossyInt(reader.object("data"), "sessions_time");
        FAIL() << "decoded";
    } catch (const DecodingError &error) {
        EXPECT_EQ(error.member(), QStringLiteral("data.sessions_time"));
        EXPECT_EQ(error.reason(), QStringLiteral("Expected Int-compatible value"));
    }
}

// Day 1: "4.5" is rejected and gives 0, " 90\n" gives 90, and 1e19 gives 0. Day 2: the missing day
// gives "", true gives 0, 90.7 gives 90, and {} gives 0. Day 3: null values give "" and 0, "+3"
// gives 3, and the missing sessions_time gives 0.
TEST(StatisticsReply, UnreadableNumbersTakeTheirDefaults)
{
    const auto reply = decodeBody<StatisticsResponse>(
        R"({"data":{"last_week_daily":[)"
        R"({"day":"2026-12-07","downloaded_bytes":"4.5","sessions_time":" 90\n","uploaded_bytes":1e19},)"
        R"({"downloaded_bytes":true,"sessions_time":90.7,"uploaded_bytes":{}},)"
        R"({"day":null,"downloaded_bytes":null,"uploaded_bytes":"+3"}],)"
        R"("last_week_session_time":"abc","longest_session_time":"abc"},"message":null})");
    const StatisticsModel model = reply.data.toModel();
    const QList<DailyStatisticModel> days{{"2026-12-07", 0, 90, 0}, {"", 0, 90, 0}, {"", 0, 0, 3}};
    EXPECT_EQ(model.lastWeekDaily, days);
    EXPECT_EQ(model.lastWeekSessionTime, 0);
    // "abc" leaves longest_session_time empty in the response, and toModel turns that into 0.
    EXPECT_EQ(reply.data.longestSessionTime, std::nullopt);
    EXPECT_EQ(model.longestSessionTime, 0);
    EXPECT_EQ(reply.message, std::nullopt);
}

// A missing list and a null list both give an empty list, and the longest session reads the same
// as a number or as text.
TEST(StatisticsReply, MissingOrNullDayListIsEmpty)
{
    for (const char *body : {R"({"data":{"longest_session_time":7200}})",
                             R"({"data":{"last_week_daily":null,"longest_session_time":"7200"}})"}) {
        const auto data = decodeBody<StatisticsResponse>(body).data;
        EXPECT_TRUE(data.lastWeekDaily.isEmpty());
        EXPECT_EQ(data.longestSessionTime, 7200);
    }
}

struct BadStatistics
{
    const char *name;
    const char *body;
    const char *member;
};

class BadStatisticsReplies : public testing::TestWithParam<BadStatistics> {};

// Each case breaks the shape rather than a count: data missing or not an object, the list not an
// array, an entry not an object, a day that is a number, or a message that is a number.
TEST_P(BadStatisticsReplies, FailOnlyOnStructure)
{
    try {
        decodeBody<StatisticsResponse>(GetParam().body);
        FAIL() << "decoded";
    } catch (const DecodingError &error) {
        EXPECT_EQ(error.member(), QString::fromLatin1(GetParam().member));
    }
}

INSTANTIATE_TEST_SUITE_P(Statistics, BadStatisticsReplies, testing::Values(
    BadStatistics{"noData", R"({"message":"m"})", "data"},
    BadStatistics{"dataText", R"({"data":"x"})", "data"},
    BadStatistics{"daysObject", R"({"data":{"last_week_daily":{}}})", "data.last_week_daily"},
    BadStatistics{"dayNotObject", R"({"data":{"last_week_daily":[1]}})", "data.last_week_daily[0]"},
    BadStatistics{"dayNumber", R"({"data":{"last_week_daily":[{"day":"a"},{"day":5}]}})",
                  "data.last_week_daily[1].day"},
    BadStatistics{"messageNumber", R"({"data":{},"message":1})", "message"}),
    [](const auto &info) { return std::string(info.param.name); });

// An empty longest session is the only member left out. Days are written with snake_case keys, and
// decoding the result gives back an equal value.
TEST(StatisticsReply, EncodesEveryMemberButAnAbsentLongestSession)
{
    const StatisticsDataResponse data{.lastWeekDaily = {{"d", 1, 2, 3}}, .lastWeekSessionTime = 60};
    const QJsonObject object = data.toJson();
    EXPECT_FALSE(object.contains(QStringLiteral("longest_session_time")));
    EXPECT_EQ(decodeBody<StatisticsDataResponse>(QJsonDocument(object).toJson()), data);
    EXPECT_EQ(object.value(QStringLiteral("last_week_daily")).toArray().first().toObject(),
              (QJsonObject{{"day", "d"}, {"downloaded_bytes", 1}, {"sessions_time", 2}, {"uploaded_bytes", 3}}));
}

} // namespace
