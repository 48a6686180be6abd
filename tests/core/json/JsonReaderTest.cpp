/*
 * Tests the JSON reading and writing helpers on two small types: Sample reads a required string
 * and an optional 64-bit integer and writes the integer only when present, and Holder reads a list
 * of Samples under data.items. A table of bad bodies checks that decoding throws a DecodingError
 * naming the path of the offending member, or an empty member when the body itself is unusable.
 * Further tests cover deep nesting, numbers beyond double range, exact 64-bit integers, optional
 * members, error text, list bodies and absent optionals on output.
 */
#include <gtest/gtest.h>

#include "core/json/JsonReader.h"
#include "core/json/JsonWriter.h"
#include "tests/support/QtPrinters.h"

namespace {

struct Sample
{
    QString name;
    std::optional<qint64> size;
    static Sample fromJson(const JsonReader &reader)
    {
        // name must be a string; size may be missing or null, giving nullopt, but must be an
        // integer when present.
        return {reader.string("name"), reader.optionalInteger("size")};
    }
    QJsonObject toJson() const
    {
        QJsonObject object{{QStringLiteral("name"), name}};
        // Leaves size out entirely when it is nullopt, as the writer test expects.
        insertIfPresent(object, "size", size);
        return object;
    }
};

struct Holder
{
    QList<Sample> items;
    // Reading through object("data") then list("items") is what makes errors name paths such as
    // data.items[1].name.
    static Holder fromJson(const JsonReader &reader) { return {reader.object("data").list<Sample>("items")}; }
};

// The member a failure names, or "ok" when the body decodes.
template <typename T>
QString failingMember(const QByteArray &body)
{
    // Returns "ok" only if decoding does not throw; any exception other than DecodingError
    // propagates and fails the test.
    try {
        decodeBody<T>(body);
        return QStringLiteral("ok");
    } catch (const DecodingError &error) {
        return error.member();
    }
}

struct BadBody
{
    const char *name;
    QByteArray body;
    const char *member;  // the member the error names; "" for the body itself
};

class HolderBodies : public testing::TestWithParam<BadBody> {};

TEST_P(HolderBodies, FailWithTheOffendingMember)
{
    EXPECT_EQ(failingMember<Holder>(GetParam().body), QString::fromLatin1(GetParam().member));
}

// good shows unknown members such as extra and x are ignored. sizeFraction fails because 7.5 is
// not whole, sizeHuge because 1e19 is above the qint64 maximum of about 9.22e18, and sizeText
// because "7" is not converted.
INSTANTIATE_TEST_SUITE_P(Reader, HolderBodies, testing::Values(
    BadBody{"good", R"({"data":{"items":[{"name":"a"},{"name":"b","size":2,"extra":[]}]},"x":1})", "ok"},
    BadBody{"empty", "", ""},
    BadBody{"truncated", R"({"data":{"items":[{"name":"a"})", ""},
    BadBody{"notObject", "[1,2]", ""},
    BadBody{"bareString", R"("data")", ""},
    BadBody{"invalidUtf8", "{\"data\":{\"items\":[{\"name\":\"\xff\xfe\"}]}}", ""},
    BadBody{"dataMissing", R"({"message":"x"})", "data"},
    BadBody{"dataNull", R"({"data":null})", "data"},
    BadBody{"dataArray", R"({"data":[]})", "data"},
    BadBody{"itemsNotArray", R"({"data":{"items":{}}})", "data.items"},
    BadBody{"elementNotObject", R"({"data":{"items":[{"name":"a"},3]}})", "data.items[1]"},
    BadBody{"nameMissing", R"({"data":{"items":[{"name":"a"},{"size":1}]}})", "data.items[1].name"},
    BadBody{"nameNumber", R"({"data":{"items":[{"name":7}]}})", "data.items[0].name"},
    BadBody{"sizeText", R"({"data":{"items":[{"name":"a","size":"7"}]}})", "data.items[0].size"},
    BadBody{"sizeFraction", R"({"data":{"items":[{"name":"a","size":7.5}]}})", "data.items[0].size"},
    BadBody{"sizeHuge", R"({"data":{"items":[{"name":"a","size":1e19}]}})", "data.items[0].size"},
    BadBody{"sizeBool", R"({"data":{"items":[{"name":"a","size":true}]}})", "data.items[0].size"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(Reader, DeepNestingFailsInsteadOfCrashing)
{
    // 100000 nested arrays must produce a DecodingError rather than overflow the stack.
    const QByteArray body = "{\"data\":" + QByteArray(100000, '[') + QByteArray(100000, ']') + "}";
    EXPECT_THROW(decodeBody<Holder>(body), DecodingError);
}

TEST(Reader, NumbersBeyondDoubleFail)
{
    EXPECT_THROW(decodeBody<Sample>(R"({"name":"a","size":1e999})"), DecodingError);
    // Out-of-range numbers fail in fromBody itself, even for a member nobody reads.
    EXPECT_THROW(JsonReader::fromBody(R"({"n":-1e999})"), DecodingError);
}

TEST(Reader, IntegersKeepEveryBitOfTheSigned64BitRange)
{
    // The limits need all 64 bits, more than a double holds exactly; 52428800.0 is whole, so it is
    // accepted as an integer.
    const auto reader = JsonReader::fromBody(
        R"({"max":9223372036854775807,"min":-9223372036854775808,"whole":52428800.0})");
    EXPECT_EQ(reader.integer("max"), std::numeric_limits<qint64>::max());
    EXPECT_EQ(reader.integer("min"), std::numeric_limits<qint64>::min());
    EXPECT_EQ(reader.integer("whole"), 52428800);
}

TEST(Reader, OptionalMembersMayBeMissingOrNullButNotMistyped)
{
    // Null counts as absent for optional reads, and contains reports false for a null member.
    const auto reader = JsonReader::fromBody(R"({"n":null,"s":"x","b":false,"list":null})");
    EXPECT_EQ(reader.optionalString("absent"), std::nullopt);
    EXPECT_EQ(reader.optionalString("n"), std::nullopt);
    EXPECT_EQ(reader.optionalString("s"), QStringLiteral("x"));
    EXPECT_EQ(reader.optionalBoolean("b"), false);
    EXPECT_FALSE(reader.optionalList<Sample>("list").has_value());
    // A present member of the wrong type throws instead of giving nullopt.
    EXPECT_THROW(reader.optionalBoolean("s"), DecodingError);
    EXPECT_THROW(reader.optionalStrings("s"), DecodingError);
    EXPECT_FALSE(reader.contains("n"));
    EXPECT_TRUE(reader.contains("b"));
}

TEST(Reader, ErrorTextNamesMemberAndReason)
{
    try {
        // A null required name fails with reason "null", and what() joins path and reason as
        // "path: reason".
        decodeBody<Holder>(R"({"data":{"items":[{"name":null}]}})");
        FAIL() << "decoded";
    } catch (const DecodingError &error) {
        EXPECT_EQ(error.reason(), QStringLiteral("null"));
        EXPECT_STREQ(error.what(), "data.items[0].name: null");
    }
}

TEST(Reader, ListBodyDecodesEachElementOrFailsWhole)
{
    const auto items = JsonReader::listFromBody<Sample>(R"([{"name":"a"},{"name":"b","size":3}])");
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[1].size, 3);
    // One bad element fails the whole list, and an object body where an array is expected fails
    // too.
    EXPECT_THROW(JsonReader::listFromBody<Sample>(R"([{"name":"a"},{}])"), DecodingError);
    EXPECT_THROW(JsonReader::listFromBody<Sample>(R"({"name":"a"})"), DecodingError);
}

TEST(Writer, LeavesAbsentOptionalsOut)
{
    // The extra parentheses keep the braces' commas from splitting the macro arguments.
    EXPECT_EQ((Sample{QStringLiteral("a"), std::nullopt}.toJson()), (QJsonObject{{"name", "a"}}));
    EXPECT_EQ((toJsonValue(QList<Sample>{{QStringLiteral("a"), 5}})),
              QJsonValue(QJsonArray{QJsonObject{{"name", "a"}, {"size", 5}}}));
}

} // namespace
