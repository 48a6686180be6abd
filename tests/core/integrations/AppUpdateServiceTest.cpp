/*
 * Tests AppUpdateService, which decides between opening a published download and opening the store
 * page. publish() writes the latest-version record into the fake remote config, and
 * VersionCheckService compares it with the installed 1.2.0. The automatic-update setting, the
 * process-wide distribution type and the URL scheme then choose what FakeUrlOpener records. The
 * fixture's ManualClock controls the settling wait after a remote-config refresh.
 */
#include <QJsonObject>
#include <gtest/gtest.h>

#include "core/links/BundleInformation.h"
#include "core/model/SystemTypes.h"
#include "core/remoteconfig/RemoteConfigKeys.h"
#include "core/update/AppUpdateService.h"
#include "core/update/VersionCheckService.h"
#include "FakeRemoteConfigService.h"
#include "tests/support/doubles/FakeUrlOpener.h"
#include "tests/support/Harness.h"
#include "tests/support/ManualClock.h"
#include "tests/support/SettingsFile.h"

namespace {

// The page the service must open for the store host and id given to it below.
const QString kStorePage = QStringLiteral("https://store.example/app/id1234567890");

class AppUpdateServiceTest : public testing::Test
{
protected:
    // The distribution type is global, so it is cleared after each test to keep it from leaking
    // into others.
    void TearDown() override { AppDistributionType::setCurrent(std::nullopt); }

    // Stores compact JSON such as {"version":"2.0","downloadUrl":"…"} under the latest-version
    // key. downloadUrl is left out when nullopt.
    void publish(const QString &version, std::optional<QString> downloadUrl)
    {
        QJsonObject record{{QStringLiteral("version"), version}};
        if (downloadUrl)
            record.insert(QStringLiteral("downloadUrl"), *downloadUrl);
        remoteConfig.values.insert(RemoteConfigKeys::latestVersionInfo,
                                   QString::fromUtf8(QJsonDocument(record).toJson(QJsonDocument::Compact)));
    }

    FakeRemoteConfigService remoteConfig;
    VersionCheckService versionCheck{remoteConfig, QStringLiteral("1.2.0")};
    SettingsFile settings;
    FakeUrlOpener workspace;
    ManualClock clock;
    // Declared last because it takes references to every member above.
    AppUpdateService service{versionCheck, remoteConfig, settings.store(), workspace,
                             {QStringLiteral("store.example"), QStringLiteral("1234567890")}, clock};
};

// With automatic updates off, even a newer version gives an empty result. Versions compare by
// number: "1.10" is newer than "1.2.0" because 10 > 2, while "1.2" equals it and also gives an
// empty result.
TEST_F(AppUpdateServiceTest, CheckHonoursTheAutomaticUpdateSetting)
{
    publish(QStringLiteral("1.10"), QStringLiteral("https://dl.example/v.pkg"));
    EXPECT_EQ(*awaitOutcome(service.checkForUpdates()).value, UpdateCheckResult{});

    settings.store().setAutoUpdateAppEnable(true);
    EXPECT_EQ(*awaitOutcome(service.checkForUpdates()).value,
              (UpdateCheckResult{true, QStringLiteral("1.10"), QStringLiteral("https://dl.example/v.pkg")}));

    publish(QStringLiteral("1.2"), std::nullopt);
    EXPECT_EQ(*awaitOutcome(service.checkForUpdates()).value, UpdateCheckResult{});
}

TEST_F(AppUpdateServiceTest, RefreshOpensTheDownloadOrTheStorePage)
{
    struct Case
    {
        const char *name;
        bool fetchFails;
        bool autoUpdate;
        QString version;
        std::optional<QString> downloadUrl;
        AppDistributionType distribution;
        QString opened;
    };
    const QString https = QStringLiteral("https://dl.example/v2.pkg");
    const QString http = QStringLiteral("http://dl.example/v2.pkg");
    const QString newer = QStringLiteral("2.0");
    // Only an http or https download in a direct build, with automatic updates on and a newer
    // version, is opened. Every other case, including a failed fetch and unparsable, empty or
    // missing addresses, opens the store page.
    const Case cases[] = {
        {"https download", false, true, newer, https, AppDistributionType::direct, https},
        {"http download", false, true, newer, http, AppDistributionType::direct, http},
        {"fetch fails", true, true, newer, https, AppDistributionType::direct, kStorePage},
        {"ftp download", false, true, newer, QStringLiteral("ftp://dl.example/v2.pkg"), AppDistributionType::direct,
         kStorePage},
        {"file address", false, true, newer, QStringLiteral("file:///tmp/v2.pkg"), AppDistributionType::direct,
         kStorePage},
        {"script address", false, true, newer, QStringLiteral("javascript:alert(1)"), AppDistributionType::direct,
         kStorePage},
        {"unparsable address", false, true, newer, QStringLiteral("http://[::1"), AppDistributionType::direct,
         kStorePage},
        {"empty address", false, true, newer, QString(), AppDistributionType::direct, kStorePage},
        {"no address", false, true, newer, std::nullopt, AppDistributionType::direct, kStorePage},
        {"automatic updates off", false, false, newer, https, AppDistributionType::direct, kStorePage},
        {"not newer", false, true, QStringLiteral("1.2"), https, AppDistributionType::direct, kStorePage},
        {"store build", false, true, newer, https, AppDistributionType::appStore, kStorePage},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        AppDistributionType::setCurrent(c.distribution);
        // The fixture is shared by all cases, so every input and the opener's record is reset
        // before each run.
        remoteConfig.failFetch = c.fetchFails;
        settings.store().setAutoUpdateAppEnable(c.autoUpdate);
        publish(c.version, c.downloadUrl);
        workspace.opened.clear();

        auto outcome = std::make_shared<Outcome<void>>();
        auto runner = detail::captureOutcome(service.refreshRemoteConfigAndOpenUpdate(), outcome);
        // After a successful fetch nothing may open before 500ms have passed. A failed fetch has
        // no such wait, so the clock is left alone.
        if (!c.fetchFails) {
            clock.advance(499ms);
            EXPECT_TRUE(workspace.opened.isEmpty()) << "opened before the settling wait";
            clock.advance(1ms);
        }
        ASSERT_TRUE(waitUntil([&] { return outcome->finished; }));
        // Exactly one URL is opened per case.
        EXPECT_EQ(workspace.opened, QList<QUrl>{QUrl(c.opened)});
    }
}

// Without a refresh, openUpdate opens the given download only in the direct build. A missing,
// empty or non-http address falls back to the store page.
TEST_F(AppUpdateServiceTest, OpenUpdateUsesTheDownloadOnlyInTheDirectBuild)
{
    struct Case
    {
        const char *name;
        AppDistributionType distribution;
        std::optional<QString> downloadUrl;
        QString opened;
    };
    const QString https = QStringLiteral("https://dl.example/v2.pkg");
    const Case cases[] = {
        {"direct", AppDistributionType::direct, https, https},
        {"direct, none", AppDistributionType::direct, std::nullopt, kStorePage},
        {"direct, empty", AppDistributionType::direct, QString(), kStorePage},
        {"direct, other scheme", AppDistributionType::direct, QStringLiteral("smb://dl.example/v2.pkg"), kStorePage},
        {"store build", AppDistributionType::appStore, https, kStorePage},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        AppDistributionType::setCurrent(c.distribution);
        workspace.opened.clear();
        service.openUpdate(c.downloadUrl);
        EXPECT_EQ(workspace.opened, QList<QUrl>{QUrl(c.opened)});
    }
}

// The store host and id are read from the APP_STORE_HOST and APP_STORE_ID entries.
TEST(AppUpdateStoreTest, StoreLocationComesFromTheRunConfiguration)
{
    const BundleInformation information(QJsonObject{{QStringLiteral("APP_STORE_HOST"), QStringLiteral("store.example")},
                                                    {QStringLiteral("APP_STORE_ID"), QStringLiteral("42")}});
    const auto store = AppUpdateService::Store::from(information);
    EXPECT_EQ(store.host, QStringLiteral("store.example"));
    EXPECT_EQ(store.appStoreId, QStringLiteral("42"));
}

// With an empty host no store page can be formed, so nothing is opened. openUpdate does no
// waiting, so the system clock is enough.
TEST(AppUpdateStoreTest, AStorePageThatDoesNotFormOpensNothing)
{
    FakeRemoteConfigService remoteConfig;
    VersionCheckService versionCheck(remoteConfig, QStringLiteral("1.0"));
    SettingsFile settings;
    FakeUrlOpener workspace;
    AppUpdateService service(versionCheck, remoteConfig, settings.store(), workspace, {QString(), QStringLiteral("1")},
                             Clock::system());
    service.openUpdate(std::nullopt);
    EXPECT_TRUE(workspace.opened.isEmpty());
}

} // namespace
