/*
 * Checks the sign-in reply records: which members each requires, whether the top-level message is
 * required, and that values keep their JSON types. Most cases use decodes<T>, which turns a decode
 * attempt into a bool, and the rest read decoded values and encoded forms directly.
 */
#include <gtest/gtest.h>

#include "core/json/JsonReader.h"
#include "core/model/SignInRecords.h"
#include "Decodes.h"
#include "tests/support/QtPrinters.h"

namespace {

// The unknown member x is ignored. Leaving out apple fails, and so does leaving out message, so
// all four links and the message are required.
TEST(SignInRecords, LinksReplyNeedsAllFourLinks)
{
    const auto reply = decodeBody<AuthLinksResponse>(
        R"({"data":{"auth":"https://a","register":"https://r","google":"https://g","apple":"https://p","x":1},)"
        R"("message":"ok"})");
    EXPECT_EQ(reply.data, (AuthDataResponse{"https://a", "https://r", "https://g", "https://p"}));
    EXPECT_FALSE(decodes<AuthLinksResponse>(
        R"({"data":{"auth":"a","register":"r","google":"g"},"message":"ok"})"));
    EXPECT_FALSE(decodes<AuthLinksResponse>(
        R"({"data":{"auth":"a","register":"r","google":"g","apple":"p"}})"));
}

// decodes points at one instantiation of the decodes<T> template, so a single table can cover
// several reply types.
struct ReplyCase
{
    const char *name;
    bool (*decodes)(const QByteArray &);
    QByteArray body;
    bool expected;
};

class SignInReplies : public testing::TestWithParam<ReplyCase> {};

TEST_P(SignInReplies, FollowTheirMessageAndMemberRules)
{
    EXPECT_EQ(GetParam().decodes(GetParam().body), GetParam().expected);
}

// Two-factor, private-link and auth-code replies need a message, and referral replies do not. The
// referral key must be camelCase referralLink. is_2fa_needed must be a JSON boolean: text or 0
// fails. An empty link is accepted.
INSTANTIATE_TEST_SUITE_P(SignIn, SignInReplies, testing::Values(
    ReplyCase{"twoFactorWithoutMessage", decodes<TwoFactorAuthLinkResponse>, R"({"data":{"link":"l"}})", false},
    ReplyCase{"twoFactor", decodes<TwoFactorAuthLinkResponse>, R"({"data":{"link":""},"message":"m"})", true},
    ReplyCase{"privateWithoutLink", decodes<PrivateLinkResponse>, R"({"data":{},"message":"m"})", false},
    ReplyCase{"referralWithoutMessage", decodes<ReferralLinkResponse>, R"({"data":{"referralLink":"l"}})", true},
    ReplyCase{"referralSnakeCase", decodes<ReferralLinkResponse>, R"({"data":{"referral_link":"l"}})", false},
    ReplyCase{"codeFalse", decodes<AuthCodeResponse>,
              R"({"data":{"auth_token":"t","is_2fa_needed":false},"message":"m"})", true},
    ReplyCase{"codeAsText", decodes<AuthCodeResponse>,
              R"({"data":{"auth_token":"t","is_2fa_needed":"false"},"message":"m"})", false},
    ReplyCase{"codeAsNumber", decodes<AuthCodeResponse>,
              R"({"data":{"auth_token":"t","is_2fa_needed":0},"message":"m"})", false},
    ReplyCase{"codeWithoutMessage", decodes<AuthCodeResponse>,
              R"({"data":{"auth_token":"t","is_2fa_needed":true}})", false}),
    [](const auto &info) { return std::string(info.param.name); });

// Values are kept as sent, so an empty link stays empty. toJson leaves out an absent message and
// writes a present one.
TEST(SignInRecords, ValuesComeThroughAsSent)
{
    const auto code = decodeBody<AuthCodeResponse>(
        R"({"data":{"auth_token":"t","is_2fa_needed":true,"more":[]},"message":"m"})");
    EXPECT_EQ(code.data, (AuthCodeData{"t", true}));
    EXPECT_EQ(decodeBody<TwoFactorAuthLinkResponse>(R"({"data":{"link":""},"message":"m"})").data.link, QString());
    const auto referral = decodeBody<ReferralLinkResponse>(R"({"data":{"referralLink":"https://r"}})");
    EXPECT_EQ(referral.message, std::nullopt);
    EXPECT_EQ(referral.toJson(), (QJsonObject{{"data", QJsonObject{{"referralLink", "https://r"}}}}));
    const auto page = decodeBody<PrivateLinkResponse>(R"({"data":{"link":"https://p"},"message":"m"})");
    EXPECT_EQ(page.toJson(), (QJsonObject{{"data", QJsonObject{{"link", "https://p"}}}, {"message", "m"}}));
}

// No other members are added to the request object.
TEST(SignInRecords, CodeRequestWritesExactlyEmailAndPassword)
{
    EXPECT_EQ((AuthCodeRequest{"e@x", "p"}.toJson()), (QJsonObject{{"email", "e@x"}, {"password", "p"}}));
}

} // namespace
