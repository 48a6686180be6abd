/*
 * Exercises the server-location record: building it from a server object, writing it to JSON and
 * reading it back, the decoder's refusals, and equality and hashing. Each test builds its record
 * with from(), either from a fixed Warsaw server or from no server at all. It then changes single
 * fields, so a failure points at one member. The helpers wrap toJson and fromJson, so tests can
 * compare whole records or the raw object.
 */
#include <QJsonDocument>
#include <QSet>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

#include "app/records/AppInfo.h"
#include "app/records/EncodingError.h"
#include "app/records/VPNServerLocation.h"
#include "core/json/JsonReader.h"
#include "core/model/ServerObject.h"
#include "tests/support/QtPrinters.h"

using namespace Qt::StringLiterals;
using CommonModels::VPNServerLocation;

namespace {
// Builds a Warsaw server whose gateway list the caller chooses: absent, empty or filled. Every
// other field is fixed.
ServerObjectPtr warsaw(std::optional<QStringList> gateways)
{
    return std::make_shared<ServerObject>(std::move(gateways), u"Warsaw"_s, ServerObject::Coordinate{52.23, 21.01},
                                          u"Poland"_s, u"waw"_s, u"PL"_s, true, true, false, true);
}

// Encodes and then decodes again; equality after this means every member survives the JSON form.
VPNServerLocation roundTrip(const VPNServerLocation &location)
{
    return VPNServerLocation::fromJson(JsonReader(location.toJson()));
}

QJsonObject encoded(const VPNServerLocation &location)
{
    return location.toJson();
}
} // namespace

TEST(VPNServerLocation, IsMadeFromAServerWithANewIdentityEachTime)
{
    const ServerObjectPtr server = warsaw(QStringList{u"gw-a"_s});
    const VPNServerLocation first = VPNServerLocation::from(server.get());
    const VPNServerLocation second = VPNServerLocation::from(server.get());
    // Each call draws a new id, so two records from the same server are unequal.
    EXPECT_NE(first, second);
    EXPECT_NE(first.id, second.id);
    EXPECT_EQ(first.city, u"Warsaw"_s);
    EXPECT_EQ(first.country, u"Poland"_s);
    EXPECT_EQ(first.cityCode, u"waw"_s);
    EXPECT_EQ(first.countryCode, u"PL"_s);
    EXPECT_EQ(first.latitude, 52.23);
    EXPECT_EQ(first.longitude, 21.01);
    EXPECT_EQ(first.apiGetways, QStringList{u"gw-a"_s});
    EXPECT_FALSE(first.isFavorite);  // the server's selection and private flag stay behind
}

TEST(VPNServerLocation, NoServerGivesTheEmptyRecordWithAnEmptyGatewayList)
{
    const VPNServerLocation empty = VPNServerLocation::from(nullptr);
    // No server still gives a usable record: a fresh non-null id, empty texts, zero coordinates
    // and a gateway list that is present but empty.
    EXPECT_FALSE(empty.id.isNull());
    EXPECT_TRUE(empty.country.isEmpty() && empty.city.isEmpty() && empty.cityCode.isEmpty() && empty.countryCode.isEmpty());
    EXPECT_EQ(empty.latitude, 0);
    EXPECT_EQ(empty.longitude, 0);
    ASSERT_TRUE(empty.apiGetways.has_value());
    EXPECT_TRUE(empty.apiGetways->isEmpty());
    EXPECT_FALSE(empty.isFavorite);
}

TEST(VPNServerLocation, ReadsBackWhatItWrites)
{
    VPNServerLocation location = VPNServerLocation::from(warsaw(std::nullopt).get());
    // from() leaves the favourite flag false; setting it checks that the flag is written and read
    // back.
    location.isFavorite = true;
    const QJsonObject json = encoded(location);
    EXPECT_EQ(json.value(u"apiGetways"_s).toArray(), QJsonArray());  // no gateways encode as an empty list
    EXPECT_EQ(roundTrip(location), location);
}

TEST(VPNServerLocation, AnAbsentGatewayListIsLeftOutAndDiffersFromAnEmptyOne)
{
    VPNServerLocation location = VPNServerLocation::from(nullptr);
    QJsonObject json = encoded(location);
    // Without the member, the decoder gives an absent list rather than an empty one, and encoding
    // that record leaves the member out again.
    json.remove(u"apiGetways"_s);
    const VPNServerLocation decoded = VPNServerLocation::fromJson(JsonReader(json));
    EXPECT_FALSE(decoded.apiGetways.has_value());
    EXPECT_NE(decoded, location);  // same id, absent against empty
    EXPECT_FALSE(encoded(decoded).contains(u"apiGetways"_s));
    // An explicit null decodes the same as a missing member.
    json.insert(u"apiGetways"_s, QJsonValue::Null);
    EXPECT_FALSE(VPNServerLocation::fromJson(JsonReader(json)).apiGetways.has_value());
}

namespace {
// One broken encoding: the member to change, and the value to put in its place.
struct BrokenCase
{
    const char *name;
    const char *member;
    QJsonValue value;  // undefined removes the member
};

class VPNServerLocationDecoding : public testing::TestWithParam<BrokenCase>
{};
} // namespace

TEST_P(VPNServerLocationDecoding, RefusesAMissingOrMistypedRequiredMember)
{
    // Starts from a valid encoding with an empty gateway list, so only the named member is wrong.
    QJsonObject json = encoded(VPNServerLocation::from(warsaw(QStringList{}).get()));
    const BrokenCase &c = GetParam();
    if (c.value.isUndefined())
        json.remove(QString::fromLatin1(c.member));
    else
        json.insert(QString::fromLatin1(c.member), c.value);
    // The decoder must throw, and the error must name the member that failed; a decode that
    // succeeds fails the test.
    try {
        VPNServerLocation::fromJson(JsonReader(json));
        ADD_FAILURE() << "decoded";
    } catch (const DecodingError &error) {
        EXPECT_EQ(error.member(), QString::fromLatin1(c.member));
    }
}

// The rows cover a removed required member, a null where text is required, an id that is no uuid,
// a number given as text, and a gateway list given as a plain string.
INSTANTIATE_TEST_SUITE_P(VPNServerLocation, VPNServerLocationDecoding, testing::Values(
    BrokenCase{"noFavorite", "isFavorite", QJsonValue::Undefined},
    BrokenCase{"nullCity", "city", QJsonValue::Null},
    BrokenCase{"noId", "id", QJsonValue::Undefined},
    BrokenCase{"idNoUuid", "id", u"not-a-uuid"_s},
    BrokenCase{"latitudeText", "latitude", u"52"_s},
    BrokenCase{"gatewaysNoList", "apiGetways", u"gw"_s}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(VPNServerLocation, ACoordinateThatIsNoFiniteNumberIsNotWritten)
{
    // NaN and positive infinity; negating them also tries negative infinity on the longitude.
    for (const double bad : {std::nan(""), std::numeric_limits<double>::infinity()}) {
        VPNServerLocation location = VPNServerLocation::from(nullptr);
        location.latitude = bad;
        EXPECT_THROW(location.toJson(), EncodingError);
        // Reset the latitude so the next throw can only come from the longitude.
        location.latitude = 0;
        location.longitude = -bad;
        EXPECT_THROW(location.toJson(), EncodingError);
    }
}

TEST(VPNServerLocation, EqualityAndHashTreatSignedZerosAlikeAndNaNAsUnequal)
{
    VPNServerLocation positive = VPNServerLocation::from(nullptr);
    VPNServerLocation negative = positive;
    negative.latitude = -0.0;
    // 0.0 and -0.0 must compare equal and hash alike, or a set would keep both.
    EXPECT_EQ(positive, negative);
    EXPECT_EQ(qHash(positive, 7), qHash(negative, 7));

    VPNServerLocation nan = positive;
    nan.longitude = std::nan("");
    // NaN never equals itself, so a record holding it is not equal even to itself.
    EXPECT_FALSE(nan == nan);

    VPNServerLocation favourite = positive;
    favourite.isFavorite = true;
    VPNServerLocation absent = positive;
    absent.apiGetways.reset();
    VPNServerLocation oneGateway = positive;
    oneGateway.apiGetways = QStringList{u"gw"_s};
    // Five inserts give four entries. The negative-zero copy merges with the original, while the
    // favourite flag, an absent list and a one-entry list each make a distinct record.
    const QSet<VPNServerLocation> set{positive, negative, favourite, absent, oneGateway};
    EXPECT_EQ(set.size(), 4);
}

TEST(AppInfo, ReadsBackWhatItWritesAndRequiresItsId)
{
    const AppInfo app{.bundleIdentifier = u"org.example.Editor"_s,
                      .name = u"Editor"_s,
                      .iconPath = u"/usr/share/applications/editor.desktop"_s,
                      .url = QUrl::fromLocalFile(u"/usr/share/applications/editor.desktop"_s),
                      .excluded = true};
    // The id is generated when the record is built, so it differs from that of a
    // default-constructed one.
    EXPECT_FALSE(app.id.isNull());
    EXPECT_NE(app.id, AppInfo{}.id);
    const QJsonObject json = app.toJson();
    EXPECT_EQ(AppInfo::fromJson(JsonReader(json)), app);

    QJsonObject withoutId = json;
    withoutId.remove(u"id"_s);
    // The id is required: without it decoding throws, but the nil uuid is accepted and read back
    // as a null id.
    EXPECT_THROW(AppInfo::fromJson(JsonReader(withoutId)), DecodingError);
    QJsonObject zeroId = json;
    zeroId.insert(u"id"_s, QUuid().toString(QUuid::WithoutBraces));
    EXPECT_TRUE(AppInfo::fromJson(JsonReader(zeroId)).id.isNull());
}
