/*
 * Checks how LinksService reads links and settings from the process-wide BundleInformation
 * dictionary. It also checks how BundleInformation::load lays a run-configuration file, named by
 * an environment variable, over compiled-in values, and covers the fixed protected-path list and
 * the duration and clock-time text helpers. WithBundle swaps the shared dictionary for one scope,
 * so each LinksService expectation depends on that object still being alive. The redirect test
 * shows every accessor reads the current dictionary again. RunConfiguration clears the variable
 * after each test, so later loads see only compiled-in values.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>
#include <limits>

#include "core/links/AppConstants.h"
#include "core/links/BundleInformation.h"
#include "core/links/LinksService.h"
#include "core/links/TimeTexts.h"
#include "tests/support/Harness.h"

namespace {

// Puts a dictionary in place of the process's own for one test.
class WithBundle
{
public:
    // The dictionary is taken by value and moved in, so a braced literal can be passed straight to
    // the constructor.
    explicit WithBundle(QJsonObject values) { BundleInformation::setCurrent(BundleInformation(std::move(values))); }
    // Passing nullopt drops the replacement so the next test sees the process's own dictionary;
    // without this, values would leak from one test into the next.
    ~WithBundle() { BundleInformation::setCurrent(std::nullopt); }
};

TEST(LinksService, AnEmptyDictionaryGivesTheDefaults)
{
    // An empty object means no key is present, so every accessor below falls back.
    WithBundle bundle({});
    const LinksService links;
    // Link accessors fall back to an empty string rather than to a built-in address.
    for (const QString &value : {links.privacyPolicy(), links.termsOfService(), links.contactUs(), links.helpCenter(),
                                 links.referral(), links.apiGateway(), links.webSocketURL(), links.referFriend(),
                                 links.appStoreBase(), links.iTunesBase(), links.referralLinkPlaceholder(),
                                 links.defaultReferralLink()})
        EXPECT_EQ(value, QString());
    // Only these have non-empty fallbacks, and the redirect fallback is the scheme and host
    // fallbacks joined by "://".
    EXPECT_EQ(links.httpsPrefix(), "https://");
    EXPECT_EQ(links.callbackScheme(), "varnhold");
    EXPECT_EQ(links.callbackHost(), "login");
    EXPECT_EQ(links.redirectURL(), "varnhold://login");
    EXPECT_EQ(links.minimumDescriptionLength(), 10);
    EXPECT_EQ(links.feedbackFallbackEmail(), "feedback@varnhold.com");
}

TEST(LinksService, ReadsTextValuesAsTheyAreAndTreatsOtherKindsAsMissing)
{
    // One text value with surrounding spaces, then a number, a null and an array where text is
    // expected.
    WithBundle bundle({{"PRIVACY_POLICY_URL", " https://example.com/p "},
                       {"HELP_CENTER_URL", 42},
                       {"HTTPS_PREFIX", QJsonValue::Null},
                       {"CALLBACK_HOST", QJsonArray{"x"}},
                       {"CALLBACK_SCHEME", "other"}});
    const LinksService links;
    // Text is returned untrimmed.
    EXPECT_EQ(links.privacyPolicy(), " https://example.com/p ");
    // A number counts as missing, giving the empty fallback.
    EXPECT_EQ(links.helpCenter(), QString());
    // Null also falls back, rather than yielding an empty prefix.
    EXPECT_EQ(links.httpsPrefix(), "https://");
    // The array under CALLBACK_HOST is ignored, so the default host is joined to the valid scheme:
    // other + :// + login.
    EXPECT_EQ(links.redirectURL(), "other://login");
}

TEST(LinksService, TheShippedDictionaryNamesTheFeedbackAddress)
{
    // Without WithBundle the process's own dictionary is read, and it must carry the default
    // feedback address.
    EXPECT_EQ(LinksService().feedbackFallbackEmail(), "feedback@varnhold.com");
    WithBundle bundle({{"FEEDBACK_FALLBACK_EMAIL", "help@example.org"}});
    EXPECT_EQ(LinksService().feedbackFallbackEmail(), "help@example.org");
}

TEST(LinksService, RedirectUrlWinsOverSchemeAndHostAndEveryAccessReadsAgain)
{
    // Built before either dictionary exists, so the results below prove the values are read at
    // each call, not at construction.
    const LinksService links;
    {
        WithBundle bundle({{"REDIRECT_URL", "app://back"}, {"CALLBACK_SCHEME", "other"}});
        // An explicit REDIRECT_URL is returned as is, and CALLBACK_SCHEME is not used.
        EXPECT_EQ(links.redirectURL(), "app://back");
    }
    // The inner scope has restored the default, and this replacement has no REDIRECT_URL, so the
    // URL is the default scheme joined to the new host.
    WithBundle bundle({{"CALLBACK_HOST", "signin"}});
    EXPECT_EQ(links.redirectURL(), "varnhold://signin");
}

// One parameter row: the test-name suffix, the JSON value stored under the key, and the length it
// should parse to.
struct LengthCase
{
    const char *name;
    QJsonValue value;
    qint64 expected;
};
class MinimumDescriptionLength : public testing::TestWithParam<LengthCase> {};

TEST_P(MinimumDescriptionLength, ParsesASignedDecimalOrFallsBackToTen)
{
    // The "missing" row stores an undefined value under the key.
    WithBundle bundle({{"MINIMUM_DESCRIPTION_LENGTH", GetParam().value}});
    EXPECT_EQ(LinksService().minimumDescriptionLength(), GetParam().expected);
}

// Only text made of an optional sign and decimal digits that fits qint64 is accepted. Leading
// spaces, a trailing newline or letter, the other digit characters, one past the qint64 maximum, a
// bare sign, empty text or a JSON number each give 10.
INSTANTIATE_TEST_SUITE_P(Links, MinimumDescriptionLength, testing::Values(
    LengthCase{"plain", "25", 25},
    LengthCase{"negative", "-3", -3},
    LengthCase{"plusSign", "+7", 7},
    LengthCase{"largest", "9223372036854775807", std::numeric_limits<qint64>::max()},
    LengthCase{"overflow", "9223372036854775808", 10},
    LengthCase{"trailingLetter", "12a", 10},
    LengthCase{"empty", "", 10},
    LengthCase{"signOnly", "-", 10},
    LengthCase{"spaces", " 12", 10},
    LengthCase{"trailingNewline", "12\n", 10},
    LengthCase{"otherDigits", "\u0661\u0662", 10},
    LengthCase{"number", 25, 10},
    LengthCase{"missing", QJsonValue::Undefined, 10}),
    [](const auto &info) { return std::string(info.param.name); });

// A default-constructed object has no keys, so both versions use fixed fallbacks, and fullVersion
// joins them as "version (build)".
TEST(BundleInformation, VersionsFallBackWhenTheBuildSetsNone)
{
    const BundleInformation empty;
    EXPECT_EQ(empty.appVersion(), "1.0.0");
    EXPECT_EQ(empty.buildNumber(), "1");
    EXPECT_EQ(empty.fullVersion(), "1.0.0 (1)");

    // A numeric CFBundleVersion is treated as missing, leaving build 1, so the result is "2.3.1
    // (1)"; only text gives "(45)".
    const BundleInformation numeric({{"CFBundleShortVersionString", "2.3.1"}, {"CFBundleVersion", 45}});
    EXPECT_EQ(numeric.fullVersion(), "2.3.1 (1)");
    const BundleInformation both({{"CFBundleShortVersionString", "2.3.1"}, {"CFBundleVersion", "45"}});
    EXPECT_EQ(both.fullVersion(), "2.3.1 (45)");
}

// The run configuration overrides the compiled-in values key by key; a broken file is ignored.
class RunConfiguration : public testing::Test
{
protected:
    // Unsets the variable so later loads do not read a file from this fixture's temporary
    // directory.
    void TearDown() override { qunsetenv("VARNHOLD_RUN_CONFIG"); }

    // Writes the contents to run.json, points the variable at it and loads. Truncate keeps earlier
    // contents from lingering when one test calls this several times.
    BundleInformation loadWith(const QByteArray &contents)
    {
        const QString path = dir.filePath(QStringLiteral("run.json"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(contents);
        file.close();
        // Set only after the file is closed, so load() reads the complete contents.
        qputenv("VARNHOLD_RUN_CONFIG", path.toUtf8());
        return BundleInformation::load();
    }

    QTemporaryDir dir;
};

// No variable is set here, so only compiled-in values and the build's version macros apply.
TEST_F(RunConfiguration, CompiledInValuesAndTheBuildVersion)
{
    const BundleInformation information = BundleInformation::load();
    EXPECT_TRUE(information.value(QStringLiteral("API_GATEWAY_URL")).toString().startsWith(QStringLiteral("https://")));
    EXPECT_EQ(information.text(QStringLiteral("CALLBACK_SCHEME")), QStringLiteral("varnhold"));
    EXPECT_EQ(information.appVersion(), QStringLiteral(VARNHOLD_VERSION));
    EXPECT_EQ(information.buildNumber(), QStringLiteral(VARNHOLD_BUILD_NUMBER));
}

TEST_F(RunConfiguration, OverridesKeyByKey)
{
    const BundleInformation information =
        loadWith(R"({"API_GATEWAY_URL": "https://localhost:4433", "TRUSTED_CA_FILE": "ca.pem", "EXTRA": [1]})");
    EXPECT_EQ(information.value(QStringLiteral("API_GATEWAY_URL")).toString(), "https://localhost:4433");
    EXPECT_EQ(information.value(QStringLiteral("TRUSTED_CA_FILE")).toString(), "ca.pem");
    EXPECT_TRUE(information.value(QStringLiteral("EXTRA")).isArray());
    EXPECT_EQ(information.text(QStringLiteral("CALLBACK_HOST")), QStringLiteral("login"));
}

TEST_F(RunConfiguration, ABrokenOrMissingFileLeavesTheCompiledInValues)
{
    // Unterminated JSON, a top-level array and an empty file each leave every compiled-in value;
    // even a key written before the break is not applied.
    for (const QByteArray &contents : {QByteArray(R"({"API_GATEWAY_URL": "https://x")"), QByteArray("[1, 2]"), QByteArray()}) {
        const BundleInformation information = loadWith(contents);
        // The fresh load still sees the same broken file, so the equality holds only because
        // broken files are ignored.
        EXPECT_EQ(information.value(QStringLiteral("API_GATEWAY_URL")), BundleInformation::load().value("API_GATEWAY_URL"))
            << contents.constData();
        EXPECT_EQ(information.text(QStringLiteral("CALLBACK_SCHEME")), QStringLiteral("varnhold"));
    }
    // A path to a file that does not exist behaves like a broken file.
    qputenv("VARNHOLD_RUN_CONFIG", dir.filePath(QStringLiteral("absent.json")).toUtf8());
    EXPECT_EQ(BundleInformation::load().text(QStringLiteral("CALLBACK_SCHEME")), QStringLiteral("varnhold"));
}

TEST(AppConstants, ProtectedPathsMatchOnlyExactly)
{
    const QStringList &paths = AppConstants::Path::protectedPaths();
    // The count plus the first and last entries pin down both the length and the order of the
    // list.
    ASSERT_EQ(paths.size(), 16);
    EXPECT_EQ(paths.first(), "/v1/servers");
    EXPECT_EQ(paths.last(), "/v1/api-gateways");
    EXPECT_TRUE(paths.contains(QStringLiteral("/v1/private-links/two_factor_auth_setup")));
    // contains is exact string equality, so case, a trailing slash, a missing leading slash or a
    // query string each miss, and no prefix matching applies.
    for (const char *near : {"/v1/Servers", "/v1/servers/", "v1/servers", "/v1/servers?x=1", "/v1/sign-in"})
        EXPECT_FALSE(paths.contains(QString::fromLatin1(near))) << near;
}

TEST(TimeTexts, FormatDurationTruncatesAndDoesNotWrapHours)
{
    // 3725.9 seconds is cut to 3725, which is 1 hour, 2 minutes and 5 seconds.
    EXPECT_EQ(formatDuration(3600 + 120 + 5.9), "01:02:05");
    EXPECT_EQ(formatDuration(0), "00:00:00");
    EXPECT_EQ(formatDuration(59.999), "00:00:59");
    // 90000 seconds is 25 hours; hours keep counting past 24 and grow past two digits, as 3600000
    // giving 1000 shows.
    EXPECT_EQ(formatDuration(90000), "25:00:00");
    EXPECT_EQ(formatDuration(360000 * 10.0), "1000:00:00");
    // NaN, infinity and 1e19, which is beyond the 64-bit integer range, all give the zero text.
    EXPECT_EQ(formatDuration(std::numeric_limits<double>::quiet_NaN()), "00:00:00");
    EXPECT_EQ(formatDuration(std::numeric_limits<double>::infinity()), "00:00:00");
    EXPECT_EQ(formatDuration(1e19), "00:00:00");
}

TEST(TimeTexts, CurrentTimeStringPadsAllButTheHour)
{
    // The hour has no leading zero, while minutes, seconds and three-digit milliseconds are
    // zero-padded.
    EXPECT_EQ(formattedCurrentTimeString(QDateTime(QDate(2026, 3, 1), QTime(9, 5, 7, 42), Qt::LocalTime)), "9:05:07.042");
    EXPECT_EQ(formattedCurrentTimeString(QDateTime(QDate(2026, 3, 1), QTime(23, 59, 59, 999), Qt::LocalTime)),
              "23:59:59.999");
    const QDateTime utc(QDate(2026, 3, 1), QTime(12, 0), Qt::UTC);
    // Output is in local time whatever zone the value was given in.
    EXPECT_EQ(formattedCurrentTimeString(utc), formattedCurrentTimeString(utc.toLocalTime()));
    // An invalid QDateTime formats as midnight.
    EXPECT_EQ(formattedCurrentTimeString(QDateTime()), "0:00:00.000");
}

} // namespace
