/*
 * Checks the token reply, the stored token model, JWT claims and the two token error types.
 * Replies use snake_case keys and require only the access and refresh tokens. The stored model
 * uses camelCase field names. Claims are accepted whole or not at all. Most positive cases also
 * encode and decode again to show a value survives its own JSON form.
 */
#include <gtest/gtest.h>

#include <QJsonDocument>

#include "core/json/JsonReader.h"
#include "core/model/JWTError.h"
#include "core/model/JWTPayload.h"
#include "core/model/KeychainError.h"
#include "core/model/TokenRecords.h"
#include "tests/support/QtPrinters.h"

namespace {

// Compact JSON text is used because decodeBody takes raw bytes.
QByteArray compact(const QJsonObject &object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// The recovery token, email and message may be missing. The stored model then writes only the two
// tokens and leaves out the empty ones.
TEST(TokenResponse, DecodesTheTwoRequiredTokensAlone)
{
    const auto reply = decodeBody<TokenResponse>(R"({"data":{"access_token":"a","refresh_token":"r"}})");
    EXPECT_EQ(reply.data.accessToken, QStringLiteral("a"));
    EXPECT_EQ(reply.data.refreshToken, QStringLiteral("r"));
    EXPECT_EQ(reply.data.recoveryToken, std::nullopt);
    EXPECT_EQ(reply.data.email, std::nullopt);
    EXPECT_EQ(reply.message, std::nullopt);

    const TokenDataModel stored{reply.data.accessToken, reply.data.refreshToken, reply.data.recoveryToken,
                                reply.data.email};
    EXPECT_EQ(stored.toJson(), (QJsonObject{{"accessToken", "a"}, {"refreshToken", "r"}}));
}

// Unknown members are ignored both inside data and at the top level, and encoding then decoding
// gives an equal reply.
TEST(TokenResponse, ReadsEveryMemberAndWritesThemBack)
{
    const QByteArray body = R"({"data":{"access_token":"a","refresh_token":"r","recovery_token":"c",)"
                            R"("email":"e@x","ignored":1},"message":"ok","extra":true})";
    const auto reply = decodeBody<TokenResponse>(body);
    EXPECT_EQ(reply.data.recoveryToken, QStringLiteral("c"));
    EXPECT_EQ(reply.data.email, QStringLiteral("e@x"));
    EXPECT_EQ(reply.message, QStringLiteral("ok"));
    EXPECT_EQ(decodeBody<TokenResponse>(compact(reply.toJson())), reply);
}

struct BadTokenReply
{
    const char *name;
    QByteArray body;
    const char *member;
};

class BadTokenReplies : public testing::TestWithParam<BadTokenReply> {};

TEST_P(BadTokenReplies, FailNamingTheMember)
{
    try {
        decodeBody<TokenResponse>(GetParam().body);
        FAIL() << "decoded";
    } catch (const DecodingError &error) {
        EXPECT_EQ(error.member(), QString::fromLatin1(GetParam().member));
    }
}

// A null data, a missing, null or numeric token, and a numeric message each fail, with the path
// naming that member.
INSTANTIATE_TEST_SUITE_P(Tokens, BadTokenReplies, testing::Values(
    BadTokenReply{"dataNull", R"({"data":null,"message":"m"})", "data"},
    BadTokenReply{"noAccess", R"({"data":{"refresh_token":"r"}})", "data.access_token"},
    BadTokenReply{"nullRefresh", R"({"data":{"access_token":"a","refresh_token":null}})", "data.refresh_token"},
    BadTokenReply{"numericAccess", R"({"data":{"access_token":1,"refresh_token":"r"}})", "data.access_token"},
    BadTokenReply{"messageNumber", R"({"data":{"access_token":"a","refresh_token":"r"},"message":5})", "message"}),
    [](const auto &info) { return std::string(info.param.name); });

// A null recovery token is treated like a missing one, not as a type error.
TEST(TokenResponse, NullRecoveryTokenIsAbsent)
{
    const auto reply = decodeBody<TokenResponse>(
        R"({"data":{"access_token":"a","refresh_token":"r","recovery_token":null}})");
    EXPECT_EQ(reply.data.recoveryToken, std::nullopt);
}

// Only camelCase keys are read, so the snake_case access_token here is ignored, and a body with
// only snake_case keys fails. A null recoveryToken is accepted.
TEST(TokenDataModel, StoredFormUsesFieldNamesAndIgnoresOtherMembers)
{
    const auto stored = decodeBody<TokenDataModel>(
        R"({"accessToken":"a","refreshToken":"r","recoveryToken":null,"email":"e","access_token":"x","v":2})");
    EXPECT_EQ(stored, (TokenDataModel{"a", "r", std::nullopt, "e"}));
    EXPECT_EQ(decodeBody<TokenDataModel>(compact(stored.toJson())), stored);
    EXPECT_THROW(decodeBody<TokenDataModel>(R"({"access_token":"a","refresh_token":"r"})"), DecodingError);
}

// The claims mix integral times with a fractional exp, use an integer version, and nest
// metadata.device with id and user_agent.
QJsonObject claims()
{
    return {{"iat", 1700000000}, {"exp", 1700003600.5}, {"jti", "j"}, {"user_id", "u"},
            {"refresh_at", 1700001800}, {"sub", "s"}, {"email", "e@x"}, {"version", 2},
            {"metadata", QJsonObject{{"device", QJsonObject{{"id", "d"}, {"user_agent", "ua"}}}}}};
}

// Times decode to doubles whether the JSON holds an integer or a fraction, and the payload
// survives encoding and decoding.
TEST(JWTPayload, DecodesClaimsWithIntegralOrFractionalTimes)
{
    const auto payload = decodeBody<JWTPayload>(compact(claims()));
    EXPECT_EQ(payload.iat, 1700000000.0);
    EXPECT_EQ(payload.exp, 1700003600.5);
    EXPECT_EQ(payload.refreshAt, 1700001800.0);
    EXPECT_EQ(payload.userId, QStringLiteral("u"));
    EXPECT_EQ(payload.sub, QStringLiteral("s"));
    EXPECT_EQ(payload.metadata.device.userAgent, QStringLiteral("ua"));
    EXPECT_EQ(payload.version, 2);
    EXPECT_EQ(decodeBody<JWTPayload>(compact(payload.toJson())), payload);
}

struct ClaimsChange
{
    const char *name;
    std::function<void(QJsonObject &)> change;
    bool decodes;
};

class ClaimsChanges : public testing::TestWithParam<ClaimsChange> {};

// Each change is applied to the valid claims and must either decode fully or throw.
TEST_P(ClaimsChanges, AreAcceptedWholeOrNotAtAll)
{
    QJsonObject object = claims();
    GetParam().change(object);
    if (GetParam().decodes)
        EXPECT_NO_THROW(decodeBody<JWTPayload>(compact(object)));
    else
        EXPECT_THROW(decodeBody<JWTPayload>(compact(object)), DecodingError);
}

// sub may be missing. metadata and its user_agent are required. version must be an integral
// number, exp must be a number rather than text, and a null email is rejected.
INSTANTIATE_TEST_SUITE_P(Claims, ClaimsChanges, testing::Values(
    ClaimsChange{"noSub", [](QJsonObject &o) { o.remove("sub"); }, true},
    ClaimsChange{"noMetadata", [](QJsonObject &o) { o.remove("metadata"); }, false},
    ClaimsChange{"noUserAgent", [](QJsonObject &o) {
        o["metadata"] = QJsonObject{{"device", QJsonObject{{"id", "d"}}}};
    }, false},
    ClaimsChange{"versionText", [](QJsonObject &o) { o["version"] = "2"; }, false},
    ClaimsChange{"versionFraction", [](QJsonObject &o) { o["version"] = 2.5; }, false},
    ClaimsChange{"expText", [](QJsonObject &o) { o["exp"] = "1700003600"; }, false},
    ClaimsChange{"emailNull", [](QJsonObject &o) { o["email"] = QJsonValue::Null; }, false}),
    [](const auto &info) { return std::string(info.param.name); });

// JWTError compares equal to a bare enumerator. KeychainError needs both its case and its status
// to match, what() prints case(status), and a status not given reads as 0.
TEST(TokenErrors, CompareByCaseAndStatus)
{
    EXPECT_EQ(JWTError(JWTError::invalidToken), JWTError::invalidToken);
    EXPECT_NE(JWTError(JWTError::invalidToken), JWTError::decodingFailed);
    EXPECT_EQ(KeychainError(KeychainError::saveError, -25299), KeychainError(KeychainError::saveError, -25299));
    EXPECT_NE(KeychainError(KeychainError::saveError, -25299), KeychainError(KeychainError::readError, -25299));
    EXPECT_STREQ(KeychainError(KeychainError::readError, -25300).what(), "readError(-25300)");
    EXPECT_EQ(KeychainError(KeychainError::dataError).status(), 0);
}

} // namespace
