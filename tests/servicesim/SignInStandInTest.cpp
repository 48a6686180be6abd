#include <QUrlQuery>
#include <gtest/gtest.h>

#include "tests/support/SimFixture.h"
#include "tools/servicesim/browser/SignInStandIn.h"
#include "tools/servicesim/modules/SimTokens.h"

namespace {

// Signing in without a browser: the stand-in fills in the local service's own page.
class SignInStandInTest : public SimFixture
{
protected:
    // Resolves a path with its query against gateway 0.
    QUrl page(const QString &pathAndQuery) const { return sim->gatewayUrl(0).resolved(QUrl(pathAndQuery)); }
    // This instance trusts only the test CA's certificates.
    SignInStandIn standIn{trustingTestCa().caCertificates()};
};

struct PageCase
{
    // Becomes the suffix of the test's name.
    const char *name;
    const char *path;
};

class SignInPages : public SignInStandInTest, public testing::WithParamInterface<PageCase> {};

TEST_P(SignInPages, HandOnACallbackWhoseCodeSignsTheLocalAccountIn)
{
    // Every page gets the same client return address, which the callback's scheme and host are
    // then checked against.
    const QUrl callback = standIn.signIn(page(QString::fromLatin1(GetParam().path) + QStringLiteral("?redirect_url=varnhold://login")));

    EXPECT_EQ(callback.scheme(), QStringLiteral("varnhold"));
    EXPECT_EQ(callback.host(), QStringLiteral("login"));
    const QUrlQuery query(callback);
    EXPECT_EQ(query.queryItemValue(QStringLiteral("status")), QStringLiteral("done"));
    const auto tokens = SimTokens::of(*sim).exchange(query.queryItemValue(QStringLiteral("exchange_token")), {});
    ASSERT_TRUE(tokens.has_value()) << callback.toString().toStdString();
    EXPECT_EQ(tokens->email, QStringLiteral("user@example.com"));
}

INSTANTIATE_TEST_SUITE_P(SignInAndSignUp, SignInPages,
                         testing::Values(PageCase{"signIn", "/web/sign-in"}, PageCase{"signUp", "/web/sign-up"},
                                         PageCase{"signInGoogle", "/web/sign-in/google"},
                                         PageCase{"signInApple", "/web/sign-in/apple"}),
                         [](const auto &info) { return std::string(info.param.name); });

struct RefusedCase
{
    const char *name;
    const char *page;
    bool trustsTheService;
};

class RefusedPages : public SignInStandInTest, public testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedPages, SayWhyAndHandNothingOn)
{
    const SignInStandIn browser(GetParam().trustsTheService ? trustingTestCa().caCertificates() : QList<QSslCertificate>());
    EXPECT_THROW(browser.signIn(page(QString::fromLatin1(GetParam().page))), SignInStandIn::Refused);
}

INSTANTIATE_TEST_SUITE_P(
    Pages, RefusedPages,
    testing::Values(RefusedCase{"NoForm", "/v1/auth-links", true},
                    RefusedCase{"ReturnAddressNotTheClients", "/web/sign-in?redirect_url=https://example.com/", true},
                    RefusedCase{"ServiceNotTrusted", "/web/sign-in?redirect_url=varnhold://login", false}),
    [](const testing::TestParamInfo<RefusedCase> &info) { return std::string(info.param.name); });

} // namespace
