/*
 * Tests token decoding by JWTService and by the generic JWTDecoder against one table of good and
 * bad tokens, so both must accept the same tokens. On rejection the service must throw the listed
 * JWTError kind and the decoder must return an empty result. Further tests cover the expiry margin
 * measured against a ManualClock, and the accessors for user name, user identifier and expiry,
 * which return an empty value on bad input instead of throwing. Fixture times are offsets from
 * kNow.
 */
#include <gtest/gtest.h>

#include "core/model/JWTError.h"
#include "core/tokens/JWTDecoder.h"
#include "core/tokens/JWTService.h"
#include "tests/support/Harness.h"
#include "tests/support/ManualClock.h"
#include "TokenFixtures.h"

namespace {

// Claims are built as offsets from this value, so an unadvanced ManualClock sees them exactly as
// written.
const double kNow = 1767268800; // 2026-01-01 12:00 UTC, ManualClock's start

// Compact JSON of the claims, used below to build a payload segment by hand rather than through
// makeToken.
QByteArray claimsText(const QJsonObject &object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// The name becomes the gtest parameter suffix through the lambda at the end of the instantiation.
// An empty error means the token must decode.
struct DecodeCase
{
    const char *name;
    QString token;
    std::optional<JWTError::Case> error;
};
class JWTDecode : public testing::TestWithParam<DecodeCase> {};

// Valid cases must yield the fixture's jti "token-1" and a value from the generic decoder. Invalid
// cases must throw the listed kind, and ADD_FAILURE records a token that decoded when it should
// not have.
TEST_P(JWTDecode, DecodesOrRejectsAsTheServiceAndTheGenericDecoder)
{
    const auto &[name, token, error] = GetParam();
    ManualClock clock;
    const JWTService service(clock);
    if (!error) {
        EXPECT_EQ(service.decode(token).jti, "token-1");
        EXPECT_TRUE(JWTDecoder::decode<JWTPayload>(token));
        return;
    }
    try {
        service.decode(token);
        ADD_FAILURE() << "decoded";
    } catch (const JWTError &thrown) {
        EXPECT_EQ(thrown.kind(), *error);
    }
    EXPECT_FALSE(JWTDecoder::decode<JWTPayload>(token));
}

// Uses the same header segment as makeToken but an arbitrary third segment. The passing
// "alreadyPadded" case shows that decoding does not depend on that segment.
QString withPayloadSegment(const QString &segment)
{
    return QStringLiteral("eyJhbGciOiJIUzI1NiJ9.") + segment + QStringLiteral(".sig");
}

// claims whose base64url form holds both '-' and '_'
QString urlAlphabetToken()
{
    QJsonObject object = claims(kNow + 3600, kNow + 1800, QStringLiteral("a~~~>>>???@example.com"));
    const QString token = makeToken(object);
    return token;
}

QJsonObject without(QJsonObject object, const char *key)
{
    object.remove(QLatin1String(key));
    return object;
}

QJsonObject with(QJsonObject object, const char *key, const QJsonValue &value)
{
    object.insert(QLatin1String(key), value);
    return object;
}

// A valid claim set that expires an hour after kNow and asks for a refresh half an hour after
// kNow.
const QJsonObject kClaims = claims(kNow + 3600, kNow + 1800);
// Base64UrlEncoding without OmitTrailingEquals keeps any trailing '=' padding, unlike makeToken's
// segments.
const QString kPaddedSegment = QString::fromLatin1(claimsText(kClaims).toBase64(QByteArray::Base64UrlEncoding));

// Bad structure or bad base64 gives invalidToken; valid base64 whose JSON has the wrong shape
// gives decodingFailed. "lengthRemainderOne" has 5 characters, and 5 mod 4 = 1 is not a possible
// base64 length. "emptyPayload" decodes to no bytes, so it fails as JSON. "integralTimes" writes
// exp as the integer kNow + 3600 = 1767272400.
INSTANTIATE_TEST_SUITE_P(Tokens, JWTDecode, testing::Values(
    DecodeCase{"plain", makeToken(kClaims), std::nullopt},
    DecodeCase{"urlAlphabet", urlAlphabetToken(), std::nullopt},
    DecodeCase{"alreadyPadded", withPayloadSegment(kPaddedSegment), std::nullopt},
    DecodeCase{"integralTimes", makeToken(with(kClaims, "exp", 1767272400)), std::nullopt},
    DecodeCase{"noSub", makeToken(without(kClaims, "sub")), std::nullopt},
    DecodeCase{"empty", "", JWTError::invalidToken},
    DecodeCase{"twoSegments", "a.b", JWTError::invalidToken},
    DecodeCase{"fourSegments", makeToken(kClaims) + ".x", JWTError::invalidToken},
    DecodeCase{"lengthRemainderOne", withPayloadSegment("abcde"), JWTError::invalidToken},
    DecodeCase{"whitespace", withPayloadSegment("eyJh bGci"), JWTError::invalidToken},
    DecodeCase{"foreignCharacter", withPayloadSegment("eyJh*Gci"), JWTError::invalidToken},
    DecodeCase{"paddingInside", withPayloadSegment("eQ==eyJh"), JWTError::invalidToken},
    DecodeCase{"nonAscii", withPayloadSegment(QStringLiteral("eyJhé")), JWTError::invalidToken},
    DecodeCase{"emptyPayload", withPayloadSegment(""), JWTError::decodingFailed},
    DecodeCase{"notJson", makeToken(QByteArray("not json")), JWTError::decodingFailed},
    DecodeCase{"array", makeToken(QByteArray("[1]")), JWTError::decodingFailed},
    DecodeCase{"noMetadata", makeToken(without(kClaims, "metadata")), JWTError::decodingFailed},
    DecodeCase{"noUserAgent", makeToken(with(kClaims, "metadata", QJsonObject{{"device", QJsonObject{{"id", "x"}}}})),
               JWTError::decodingFailed},
    DecodeCase{"fractionalVersion", makeToken(with(kClaims, "version", 1.5)), JWTError::decodingFailed},
    DecodeCase{"textVersion", makeToken(with(kClaims, "version", "1")), JWTError::decodingFailed},
    DecodeCase{"nullEmail", makeToken(with(kClaims, "email", QJsonValue::Null)), JWTError::decodingFailed}),
    [](const auto &info) { return std::string(info.param.name); });

// Guards the "urlAlphabet" case, which only tests the '-' and '_' mapping if the segment really
// contains them.
TEST(JWTDecoder, TheUrlAlphabetCaseReallyUsesBothCharacters)
{
    const QString segment = urlAlphabetToken().split('.')[1];
    EXPECT_TRUE(segment.contains('-'));
    EXPECT_TRUE(segment.contains('_'));
}

// A token counts as expired once fewer than 60 s remain. At kNow, 59 s left is expired and 61 s
// left is not. After advancing 2 s, the 61 s token has 59 s left and is expired. A token that does
// not parse counts as expired.
TEST(JWTService, ExpiryHasASixtySecondMargin)
{
    ManualClock clock;
    const JWTService service(clock);
    EXPECT_TRUE(service.isExpired(makeToken(claims(kNow + 59, kNow))));
    EXPECT_FALSE(service.isExpired(makeToken(claims(kNow + 61, kNow))));
    EXPECT_TRUE(service.isExpired(QStringLiteral("not.a.token")));
    clock.advance(2s);
    EXPECT_TRUE(service.isExpired(makeToken(claims(kNow + 61, kNow))));
}

TEST(JWTService, ReadsUserNameIdentifierAndExpiry)
{
    const JWTService service;
    // The half second shows the expiry is kept to the millisecond, not truncated to whole seconds.
    const QString token = makeToken(claims(kNow + 3600.5, kNow));
    EXPECT_EQ(service.getUsername(token), QStringLiteral("user@example.com"));
    EXPECT_EQ(service.getUserUUID(token), QUuid(QStringLiteral("3f2504e0-4f89-41d3-9a0c-0305e82c3301")));
    EXPECT_EQ(service.getExpirationDate(token),
              QDateTime::fromMSecsSinceEpoch(qint64((kNow + 3600.5) * 1000), Qt::UTC));

    // Only the plain hyphenated form is accepted: braces and an empty string give no UUID.
    for (const char *id : {"not-a-uuid", "{3f2504e0-4f89-41d3-9a0c-0305e82c3301}", ""})
        EXPECT_FALSE(service.getUserUUID(makeToken(with(claims(kNow, kNow), "user_id", id)))) << id;
    // The all-zero UUID is still returned as a value, which compares equal to a default QUuid.
    EXPECT_EQ(service.getUserUUID(makeToken(with(claims(kNow, kNow), "user_id", "00000000-0000-0000-0000-000000000000"))),
              QUuid());

    // Inputs that do not parse make each accessor return an empty value rather than throw.
    for (const QString &bad : {QStringLiteral(""), QStringLiteral("a.b.c")}) {
        EXPECT_FALSE(service.getUsername(bad));
        EXPECT_FALSE(service.getUserUUID(bad));
        EXPECT_FALSE(service.getExpirationDate(bad));
    }
    // An exp of 1e300 seconds cannot become a QDateTime, so no date is returned.
    EXPECT_FALSE(service.getExpirationDate(makeToken(with(claims(kNow, kNow), "exp", 1e300))));
}

} // namespace
