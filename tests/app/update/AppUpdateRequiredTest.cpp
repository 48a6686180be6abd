/*
 * Tests the update-required sheet at three levels: a parametrized table for formatFileSize, the
 * view model driven directly, and the built view rendered through ViewFixture. The view model
 * reads the installed version from a BundleInformation made from a JSON object, and the latest
 * release from the latestVersionInfo remote-config record. The model tests pair a RecordingRouter
 * with a remote config the test fills. The view tests register the service doubles lazily in an
 * AppContext before the builder resolves them. They run once for each of four size, language and
 * theme options.
 */
#include <QJsonObject>
#include <QQuickItem>
#include <gtest/gtest.h>

#include "app/update/AppUpdateRequiredBuilder.h"
#include "app/update/AppUpdateRequiredRouter.h"
#include "app/update/AppUpdateRequiredViewModel.h"
#include "app/update/FileSizeFormatter.h"
#include "core/container/AppContext.h"
#include "core/remoteconfig/RemoteConfigKeys.h"
#include "RecordingServices.h"
#include "text/TextCatalog.h"
#include "tests/support/Harness.h"
#include "tests/support/PreferredLanguagesScope.h"
#include "tests/support/view/ViewFixture.h"

using namespace Qt::StringLiterals;

namespace {
// One formatting case: name becomes the test's suffix, and expected must match the formatted text
// exactly.
struct SizeCase
{
    const char *name;
    qint64 bytes;
    const char *expected;
};

class FileSize : public testing::TestWithParam<SizeCase>
{};

// The cases show decimal units with rounding: 1499 bytes gives 1 KB and 1500 gives 2 KB. 999500
// bytes gives 1 MB, not 1,000 KB. 15728640 bytes gives 15.7 MB, and zero or negative sizes read
// Zero KB.
TEST_P(FileSize, ReadsInDecimalKilobytesOrMegabytes)
{
    EXPECT_EQ(formatFileSize(GetParam().bytes), QString::fromUtf8(GetParam().expected));
}

// The last argument turns each case's name into the generated test name, so a failure names the
// case rather than an index.
INSTANTIATE_TEST_SUITE_P(Update, FileSize, testing::Values(
    SizeCase{"nothing", 0, "Zero KB"},
    SizeCase{"negative", -2048, "Zero KB"},
    SizeCase{"oneByte", 1, "1 KB"},
    SizeCase{"roundsDown", 1499, "1 KB"},
    SizeCase{"roundsUp", 1500, "2 KB"},
    SizeCase{"justBelowAMegabyte", 999499, "999 KB"},
    SizeCase{"roundsToAMegabyte", 999500, "1 MB"},
    SizeCase{"oneDecimal", 15728640, "15.7 MB"},
    SizeCase{"wholeMegabytes", 2000000, "2 MB"},
    SizeCase{"thousandsGrouped", 1500000000, "1,500 MB"}),
    [](const auto &info) { return std::string(info.param.name); });

class RecordingRouter final : public AppUpdateRequiredRouterProtocol
{
public:
    void dismiss() override { calls.append(u"dismiss"_s); }
    void update(const std::optional<QString> &downloadUrl) override
    {
        calls.append(u"update "_s + downloadUrl.value_or(u"<none>"_s));
    }
    QStringList calls;
};

// A key is inserted only when its optional holds a value, so nullopt leaves the key out entirely
// while an empty string stores an empty value.
BundleInformation bundleWith(std::optional<QString> version, std::optional<QString> build)
{
    QJsonObject values;
    if (version)
        values.insert(u"CFBundleShortVersionString"_s, *version);
    if (build)
        values.insert(u"CFBundleVersion"_s, *build);
    return BundleInformation(values);
}

class AppUpdateRequiredViewModelTest : public testing::Test
{
protected:
    // Builds a fresh view model on each call, so every call reads whatever record is published at
    // that moment; the default bundle is version 2.3, build 57.
    AppUpdateRequiredViewModel::Output appear(BundleInformation bundle = bundleWith(u"2.3"_s, u"57"_s))
    {
        AppUpdateRequiredViewModel viewModel({}, router, remoteConfig, std::move(bundle));
        viewModel.handleOnAppear();
        return viewModel.output();
    }
    // Stores the raw text under latestVersionInfo without checking it, so a test can publish text
    // that is not JSON.
    void publish(const QByteArray &record) { remoteConfig->values.insert(RemoteConfigKeys::latestVersionInfo, QString::fromUtf8(record)); }

    // Pins the preferred languages to English for the fixture's lifetime, so the localized texts
    // compared below are the English ones.
    PreferredLanguagesScope english{{u"en"_s}};
    RecordingRouter router;
    CallLog log;
    std::shared_ptr<RecordingRemoteConfig> remoteConfig = std::make_shared<RecordingRemoteConfig>(log);
};

// Version 2.3 with build 57 reads as the app name plus 2.3 (57). An empty build drops the
// parenthesis. With neither key the version falls back to 1.0.
TEST_F(AppUpdateRequiredViewModelTest, TheInstalledVersionReadsTheBundleWithTheSheetsOwnFallbacks)
{
    EXPECT_EQ(appear().currentVersion, u"Varnhold 2.3 (57)"_s);
    EXPECT_EQ(appear(bundleWith(u"2.3"_s, u""_s)).currentVersion, u"Varnhold 2.3"_s);
    EXPECT_EQ(appear(bundleWith(std::nullopt, std::nullopt)).currentVersion, u"Varnhold 1.0"_s);
}

TEST_F(AppUpdateRequiredViewModelTest, WithoutARecordTheInstalledVersionIsTheLatestAndAnUpdateIsRequired)
{
    const auto output = appear();
    EXPECT_EQ(output.latestVersion, u"2.3"_s);
    EXPECT_EQ(output.versionSize, QString());
    EXPECT_EQ(output.message, R::string().localizable().update_required_message().text());
    // An unreadable record must leave the output equal to the output with no record at all.
    publish("{not json");
    EXPECT_EQ(appear(), output);
}

TEST_F(AppUpdateRequiredViewModelTest, ARecordGivesTheLatestVersionAndItsSize)
{
    publish(R"({"version": "3.0", "sizeFormatted": "about 16 MB", "size": 15728640})");
    auto output = appear();
    EXPECT_EQ(output.latestVersion, u"3.0"_s);
    EXPECT_EQ(output.versionSize, u"about 16 MB"_s);
    EXPECT_EQ(output.message, R::string().localizable().new_version_available_message().text());

    // Without sizeFormatted the size is formatted from size, so 15728640 reads 15.7 MB. With
    // neither field the size reads Zero KB.
    publish(R"({"version": "3.0", "size": 15728640})");
    EXPECT_EQ(appear().versionSize, u"15.7 MB"_s);
    publish(R"({"version": "3.0"})");
    EXPECT_EQ(appear().versionSize, u"Zero KB"_s);
}

// The first tap happens before any record exists and passes no URL. The second tap sees the record
// published afterwards, so the URL is read at each tap, not when the model is built.
TEST_F(AppUpdateRequiredViewModelTest, UpdateOpensTheRecordsAddressReadAgain)
{
    AppUpdateRequiredViewModel viewModel({}, router, remoteConfig, bundleWith(u"2.3"_s, u"57"_s));
    viewModel.handleUpdateButtonDidTap();
    publish(R"({"version": "3.0", "downloadUrl": "https://varnhold.com/download"})");
    viewModel.handleUpdateButtonDidTap();
    EXPECT_EQ(router.calls, (QStringList{u"update <none>"_s, u"update https://varnhold.com/download"_s}));
}

class AppUpdateRequiredViewTest : public testing::TestWithParam<ViewOptions>
{
protected:
    AppUpdateRequiredViewTest()
    {
        // Each lambda captures this and returns the fixture's shared pointer, so the builder
        // resolves the same doubles the test later inspects.
        context.registerLazy<AppUpdateServiceProtocol>([this] { return appUpdate; });
        context.registerLazy<RemoteConfigServiceProtocol>([this] { return remoteConfig; });
    }
    QString textOf(const QString &name) { return fixture.item(name)->property("text").toString(); }

    ViewFixture fixture{GetParam()};
    AppContext context;
    CallLog log;
    std::shared_ptr<RecordingAppUpdateService> appUpdate = std::make_shared<RecordingAppUpdateService>(log);
    std::shared_ptr<RecordingRemoteConfig> remoteConfig = std::make_shared<RecordingRemoteConfig>(log);
    int dismissed = 0;
};

TEST_P(AppUpdateRequiredViewTest, ShowsTheReleaseAndSkipsOrUpdates)
{
    remoteConfig->values.insert(RemoteConfigKeys::latestVersionInfo,
                                u"{\"version\": \"3.0\", \"size\": 15728640, \"downloadUrl\": \"https://varnhold.com/d\"}"_s);
    AppUpdateRequiredBuilder builder(context, fixture.loader());
    // The callback passed to build counts dismissals, which shows whether a button closed the
    // sheet.
    ASSERT_TRUE(fixture.show(builder.build([this] { ++dismissed; })));
    // The texts are filled after the view appears, so the test waits for the message before
    // reading any label.
    ASSERT_TRUE(waitUntil([&] { return !textOf(u"updateMessage"_s).isEmpty(); }));
    EXPECT_EQ(textOf(u"latestVersion"_s), R::string().localizable().version().text() + u" 3.0"_s);
    EXPECT_EQ(textOf(u"versionSize"_s), R::string().localizable().size().text() + u" 15.7 MB"_s);
    // When the record names a version, the installed-version label stays hidden.
    EXPECT_FALSE(fixture.item(u"currentVersion"_s)->isVisible());
    EXPECT_TRUE(fixture.save(u"update-sheet"_s));

    EXPECT_TRUE(fixture.click(u"updateButton"_s));
    // Update forwards the record's downloadUrl to the app update service.
    EXPECT_EQ(appUpdate->calls, QStringList{u"openUpdate https://varnhold.com/d"_s});
    EXPECT_EQ(dismissed, 0);  // the sheet stays
    EXPECT_TRUE(fixture.click(u"skipButton"_s));
    EXPECT_EQ(dismissed, 1);
}

TEST_P(AppUpdateRequiredViewTest, ARecordWithoutAVersionShowsTheInstalledOne)
{
    // A record whose version is empty counts as naming no version, so the sheet shows the
    // installed version and hides the latest version and its size.
    remoteConfig->values.insert(RemoteConfigKeys::latestVersionInfo, u"{\"version\": \"\"}"_s);
    AppUpdateRequiredBuilder builder(context, fixture.loader());
    ASSERT_TRUE(fixture.show(builder.build({})));
    ASSERT_TRUE(waitUntil([&] { return fixture.item(u"currentVersion"_s)->isVisible(); }));
    EXPECT_TRUE(textOf(u"currentVersion"_s).startsWith(u"Varnhold "_s));
    EXPECT_FALSE(fixture.item(u"latestVersion"_s)->isVisible());
    EXPECT_FALSE(fixture.item(u"versionSize"_s)->isVisible());
    EXPECT_TRUE(fixture.save(u"update-sheet-no-version"_s));
}

// Four combinations of the same size with Arabic and dark mode; dashes in the suffix become
// underscores because generated test names may only use letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Update, AppUpdateRequiredViewTest, testing::Values(
    ViewOptions{.size = {768, 689}}, ViewOptions{.size = {768, 689}, .arabic = true},
    ViewOptions{.size = {768, 689}, .dark = true}, ViewOptions{.size = {768, 689}, .arabic = true, .dark = true}),
    [](const auto &info) { return info.param.suffix().replace(u'-', u'_').toStdString(); });
} // namespace
