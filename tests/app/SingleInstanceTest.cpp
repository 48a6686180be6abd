#include <gtest/gtest.h>

#include "app/shell/SingleInstance.h"
#include "core/json/JsonReader.h"
#include "tests/support/Harness.h"

using namespace Qt::StringLiterals;

struct SchemeCase
{
    const char *name;
    QStringList given;
    std::optional<QStringList> passedOn;  // none: the message is dropped
};

class OwnScheme : public testing::TestWithParam<SchemeCase>
{};

TEST_P(OwnScheme, OnlyTheApplicationsUrlsArePassedOn)
{
    InstanceMessage message;
    for (const QString &url : GetParam().given)
        message.urls.append(QUrl(url));
    const std::optional<InstanceMessage> accepted = SingleInstance::acceptable(message);
    ASSERT_EQ(accepted.has_value(), GetParam().passedOn.has_value());
    if (!accepted)
        return;
    QStringList urls;
    for (const QUrl &url : accepted->urls)
        urls.append(url.toString());
    EXPECT_EQ(urls, *GetParam().passedOn);
}

INSTANTIATE_TEST_SUITE_P(
    SingleInstance, OwnScheme,
    testing::Values(SchemeCase{"reopen", {}, QStringList{}},
                    SchemeCase{"own", {u"varnhold://auth?status=done"_s}, QStringList{u"varnhold://auth?status=done"_s}},
                    SchemeCase{"upperCase", {u"VARNHOLD://auth"_s}, QStringList{u"varnhold://auth"_s}},
                    SchemeCase{"mixed",
                               {u"file:///etc/passwd"_s, u"varnhold://auth"_s, u"https://auth"_s},
                               QStringList{u"varnhold://auth"_s}},
                    SchemeCase{"foreignOnly", {u"https://auth?status=done"_s, u"javascript:alert(1)"_s}, std::nullopt}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(InstanceMessage, SurvivesTheSocketAndRejectsAnythingElse)
{
    const InstanceMessage message{{QUrl(u"varnhold://auth?status=done&exchange_token=a%20b"_s)}, "token-1"};
    EXPECT_EQ(InstanceMessage::decode(message.encode()), message);
    EXPECT_THROW(InstanceMessage::decode("not json"), DecodingError);
    EXPECT_THROW(InstanceMessage::decode(R"({"urls":"varnhold://auth"})"), DecodingError);
}
