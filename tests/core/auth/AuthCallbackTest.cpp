/*
 * Checks AuthCallback::exchangeToken, which takes the exchange token out of a login callback
 * address, and RedirectLink, which appends the app's redirect to a page link. Both run as tables
 * of input and expected result, where an empty optional means rejection. A last test checks that a
 * link that is no URL throws InvalidURLError with its domain and code.
 */
#include <gtest/gtest.h>

#include "core/auth/AuthCallback.h"
#include "core/auth/InvalidURLError.h"
#include "core/auth/RedirectLink.h"
#include "tests/support/Harness.h"

namespace {

struct CallbackCase
{
    const char *name;
    QString url;
    std::optional<QString> exchangeToken;

    // Lets gtest print a row by its name instead of its bytes.
    friend void PrintTo(const CallbackCase &c, std::ostream *out) { *out << c.name; }
};

class CallbackUrl : public testing::TestWithParam<CallbackCase>
{
};

// A value exactly at the allowed size; the tooLong case adds one character and is rejected.
const QString longValue = QString(AuthCallback::maximumValueSize, QLatin1Char('t'));

struct LinkCase
{
    const char *name, *link;
    std::optional<QString> expected;
};

class PageLink : public testing::TestWithParam<LinkCase>
{
};

} // namespace

TEST_P(CallbackUrl, YieldsTheExchangeTokenOfAGoodCallbackOnly)
{
    // Strict parsing makes a malformed percent escape produce an invalid URL, which must yield no
    // token.
    EXPECT_EQ(AuthCallback::exchangeToken(QUrl(GetParam().url, QUrl::StrictMode)), GetParam().exchangeToken);
}

// Accepted callbacks use the app's scheme or https in any letter case, with status exactly "done"
// and a token. Only the first status and the first token count. Values are percent-decoded, a plus
// stays a plus, and an empty token is still a value. Plain http, no scheme, missing or bare
// parameters, bad escapes, non-UTF-8 bytes and overlong tokens give none.
INSTANTIATE_TEST_SUITE_P(AuthCallback, CallbackUrl, testing::Values(
    CallbackCase{"appScheme", "varnhold://login?status=done&exchange_token=abc", "abc"},
    CallbackCase{"capitalScheme", "VARNHOLD://login?status=done&exchange_token=abc", "abc"},
    CallbackCase{"httpsAnyHostAndPath", "HTTPS://example.org/any/path?exchange_token=abc&status=done", "abc"},
    CallbackCase{"http", "http://example.org/?status=done&exchange_token=abc", std::nullopt},
    CallbackCase{"noScheme", "login?status=done&exchange_token=abc", std::nullopt},
    CallbackCase{"noQuery", "varnhold://login", std::nullopt},
    CallbackCase{"statusCapitalised", "varnhold://login?status=Done&exchange_token=abc", std::nullopt},
    CallbackCase{"statusOtherWord", "varnhold://login?status=failed&exchange_token=abc", std::nullopt},
    CallbackCase{"noExchangeToken", "varnhold://login?status=done", std::nullopt},
    CallbackCase{"noStatus", "varnhold://login?exchange_token=abc", std::nullopt},
    CallbackCase{"tokenWithoutEquals", "varnhold://login?status=done&exchange_token", std::nullopt},
    CallbackCase{"tokenEmptyIsAValue", "varnhold://login?status=done&exchange_token=", QString()},
    CallbackCase{"statusWithoutEquals", "varnhold://login?status&exchange_token=abc", std::nullopt},
    CallbackCase{"firstStatusCounts", "varnhold://login?status=done&status=failed&exchange_token=abc", "abc"},
    CallbackCase{"firstStatusFails", "varnhold://login?status=failed&status=done&exchange_token=abc", std::nullopt},
    CallbackCase{"firstStatusHasNoValue", "varnhold://login?status&status=done&exchange_token=abc", std::nullopt},
    CallbackCase{"firstTokenCounts", "varnhold://login?status=done&exchange_token=one&exchange_token=two", "one"},
    CallbackCase{"encodedValue", "varnhold://login?status=d%6Fne&exchange_token=a%2Bb%3Dc%26d", "a+b=c&d"},
    CallbackCase{"plusIsNoSpace", "varnhold://login?status=done&exchange_token=a+b", "a+b"},
    CallbackCase{"badPercentEncoding", "varnhold://login?status=done&exchange_token=%ZZ", std::nullopt},
    CallbackCase{"notUtf8", "varnhold://login?status=done&exchange_token=%FF%FE", std::nullopt},
    CallbackCase{"longestValue", "varnhold://login?status=done&exchange_token=" + longValue, longValue},
    CallbackCase{"tooLong", "varnhold://login?status=done&exchange_token=" + longValue + "t", std::nullopt}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_P(PageLink, GainsTheRedirectAfterItsOwnItems)
{
    // The redirect goes after any existing query items and before a fragment. A trailing empty
    // question mark gains no extra separator.
    EXPECT_EQ(RedirectLink::fillWithComponents(QLatin1String(GetParam().link)),
              GetParam().expected ? std::optional(QUrl(*GetParam().expected)) : std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(RedirectLink, PageLink, testing::Values(
    LinkCase{"noQuery", "https://example.com/sign-in", "https://example.com/sign-in?redirect_url=varnhold://login"},
    LinkCase{"query", "https://example.com/a?r=1&x=%2F", "https://example.com/a?r=1&x=%2F&redirect_url=varnhold://login"},
    LinkCase{"emptyQuery", "https://example.com/a?", "https://example.com/a?redirect_url=varnhold://login"},
    LinkCase{"fragment", "https://example.com/a#top", "https://example.com/a?redirect_url=varnhold://login#top"},
    LinkCase{"notAUrl", "https://exa mple.com/a", std::nullopt},
    LinkCase{"empty", "", std::nullopt}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(RedirectLink, ALinkThatIsNoUrlFailsWithInvalidURL)
{
    // The throwing builder rejects a host containing a space.
    EXPECT_THROW(RedirectLink::buildUrlWithRedirect(QStringLiteral("https://exa mple.com")), InvalidURLError);
    EXPECT_EQ(InvalidURLError::domain, QStringLiteral("Invalid URL"));
    EXPECT_EQ(InvalidURLError::code, 228);
}
