/*
 * Runs SparkleUpdateServiceLive against a simulated update service. The bundle points the
 * downloads host, the CA file and the update key at the simulation, a ManualClock decides when
 * checks fall due, and RecordingInstaller keeps the bytes handed to the desktop. Each test
 * releases appcast items, starts the service, steps the clock and waits in nextRecord for
 * updateInfoChanged. It then inspects the published record, the requests the simulation received,
 * the captured log or the shared toasts. SetUp sets the global distribution type to direct, and
 * TearDown clears it only after the service is destroyed.
 */
#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include "app/alerts/CustomAlertManager.h"
#include "app/updater/SparkleUpdateServiceLive.h"
#include "core/links/BundleInformation.h"
#include "core/model/SystemTypes.h"
#include "platform/update/UpdateInstaller.h"
#include "text/TextCatalog.h"
#include "tests/support/Harness.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ManualClock.h"
#include "tests/support/SimFixture.h"
#include "tools/servicesim/modules/SimAppcast.h"

namespace {
// Keeps what it is handed, as the desktop would open it.
class RecordingInstaller final : public UpdateInstallerProtocol
{
public:
    // Reads the whole file at the given path, so a test can compare the exact bytes handed on; the
    // return value says whether the desktop took the file.
    bool install(const QString &path) override
    {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        installed.append(file.readAll());
        return desktopTakesIt;
    }
    QList<QByteArray> installed;
    bool desktopTakesIt = true;  // false: no handler for the file, as on a bare desktop
};

class UpdaterFixture : public SimFixture
{
protected:
    void SetUp() override
    {
        SimFixture::SetUp();
        // Only a direct build checks for updates; a store build checks nothing.
        AppDistributionType::setCurrent(AppDistributionType::direct);
    }
    void TearDown() override
    {
        // The service is destroyed before the distribution type is cleared and the simulation torn
        // down.
        service.reset();
        AppDistributionType::setCurrent(std::nullopt);
        SimFixture::TearDown();
    }

    // The installed build is 1. TRUSTED_UPDATE_KEY is the simulation's signing key in base64, so
    // its signatures verify unless an item is tampered with.
    BundleInformation bundle() const
    {
        return BundleInformation(QJsonObject{
            {QStringLiteral("CFBundleVersion"), QStringLiteral("1")},
            {QStringLiteral("DOWNLOADS_HOST"), sim->gatewayUrl(0).authority()},
            {QStringLiteral("TRUSTED_CA_FILE"), sim->caCertificatePath()},
            {QStringLiteral("TRUSTED_UPDATE_KEY"), QString::fromLatin1(SimAppcast::publicKey(*sim).toBase64())}});
    }
    // state.ini keeps the time of the last check across starts; Updates is the folder where
    // downloads are kept.
    AppcastUpdater::Folders folders() const
    {
        return {home.file(QStringLiteral("Updater/state.ini")), home.file(QStringLiteral("Updates"))};
    }

    // Built with its first check due on the next clock step.
    void startService()
    {
        service = std::make_unique<SparkleUpdateServiceLive>(bundle(), folders(), installer, clock);
        // The spy is attached right after construction; because the first check is due only on the
        // next clock step, no signal can be missed.
        published = std::make_unique<QSignalSpy>(service.get(), &SparkleUpdateServiceProtocol::updateInfoChanged);
    }
    // Runs the due check and waits for its record.
    SparkleUpdateInfo nextRecord(std::chrono::milliseconds step = 0ms)
    {
        const qsizetype before = published->size();
        clock.advance(step);
        EXPECT_TRUE(waitUntil([&] { return published->size() > before; }));
        return service->updateInfo();
    }
    void release(QList<SimAppcastItem> items) { SimAppcast::setItems(*sim, std::move(items)); }
    qsizetype feedRequests() const { return sim->requests(SimAppcast::kFeedPath).size(); }
    // Counts HEAD requests on every path; they show whether the service had to ask the server for
    // a size.
    qsizetype headRequests() const
    {
        qsizetype count = 0;
        for (const SimRequest &request : sim->requests())
            count += request.method == "HEAD";
        return count;
    }

    TempHome home;
    ManualClock clock;
    RecordingInstaller installer;
    std::unique_ptr<SparkleUpdateServiceLive> service;
    std::unique_ptr<QSignalSpy> published;
    // Version 5 is newer than installed build 1, and its 40000-byte content is the size the record
    // should carry.
    const SimAppcastItem newer{.version = QStringLiteral("5"),
                               .displayVersion = QStringLiteral("2.0"),
                               .description = QStringLiteral("Faster connections."),
                               .content = QByteArray(40000, 'v')};
};

using UpdaterTest = UpdaterFixture;

// Of items 3, 5 and 1, version 5 is published with its display version, description and declared
// length of 40000.
TEST_F(UpdaterTest, TheDirectBuildChecksAtStartAndPublishesTheNewestReleaseWithItsDeclaredSize)
{
    SimAppcastItem older = newer;
    older.version = QStringLiteral("3");
    older.displayVersion = QStringLiteral("1.5");
    release({older, newer, SimAppcastItem{.version = QStringLiteral("1")}});
    startService();
    // Nothing is published before the clock steps, and the interval reads 3600 seconds.
    EXPECT_EQ(service->updateInfo(), SparkleUpdateInfo{});
    EXPECT_TRUE(service->automaticallyChecksForUpdates());
    EXPECT_EQ(service->updateCheckInterval(), 3600);

    const SparkleUpdateInfo found = nextRecord();
    EXPECT_EQ(found, (SparkleUpdateInfo{true, QStringLiteral("2.0"), QStringLiteral("Faster connections."), 40000}));
    EXPECT_EQ(headRequests(), 0);  // the feed declared the length
    EXPECT_EQ(feedRequests(), 1);
    // The feed request went through gateway 0, the host the bundle names.
    EXPECT_EQ(sim->requests(SimAppcast::kFeedPath).first().gateway, 0);
}

TEST_F(UpdaterTest, OnlyOlderReleasesLeaveNothingAvailableAndAFindingIsWithdrawnLater)
{
    release({newer});
    startService();
    ASSERT_TRUE(nextRecord().isAvailable);

    // Item 1 matches the installed build and 0.9 is older, so neither counts as available.
    release({SimAppcastItem{.version = QStringLiteral("1"), .content = "same build"},
             SimAppcastItem{.version = QStringLiteral("0.9"), .content = "older"}});
    // One interval after the first check, the second check withdraws the finding and publishes an
    // empty record.
    EXPECT_EQ(nextRecord(3600s), SparkleUpdateInfo{});
    EXPECT_EQ(feedRequests(), 2);
    // the withdrawn reply installs nothing
    service->installUpdate();
    pumpEvents(50ms);
    EXPECT_TRUE(installer.installed.isEmpty());
}

TEST_F(UpdaterTest, ChecksOncePerIntervalAndRemembersTheLastCheckAcrossStarts)
{
    release({newer});
    startService();
    nextRecord();
    // At 3599 seconds after the first check nothing is due; the next second makes exactly one more
    // request.
    clock.advance(3599s);
    EXPECT_EQ(feedRequests(), 1);
    nextRecord(1s);
    EXPECT_EQ(feedRequests(), 2);

    // a new start half an hour later waits for the rest of the interval
    service.reset();
    // Say the second check ran at time T. The service restarts at T+1800, and at T+3599 nothing
    // runs. At T+3600 the remembered check is one interval old, so the third request goes out.
    clock.advance(1800s);
    startService();
    clock.advance(1799s);
    pumpEvents(50ms);
    EXPECT_EQ(feedRequests(), 2);
    nextRecord(1s);
    EXPECT_EQ(feedRequests(), 3);
}

TEST_F(UpdaterTest, AStoreBuildSetsNothingAndChecksNothing)
{
    AppDistributionType::setCurrent(AppDistributionType::appStore);
    startService();
    EXPECT_FALSE(service->automaticallyChecksForUpdates());
    // A store build reports the default interval but never schedules a check, so 48 hours pass
    // with no request and no signal.
    EXPECT_EQ(service->updateCheckInterval(), double(AppcastUpdater::kDefaultCheckInterval.count()));
    clock.advance(48h);
    pumpEvents(50ms);
    EXPECT_EQ(feedRequests(), 0);
    EXPECT_EQ(published->size(), 0);

    // an install with nothing found starts nothing either
    service->installUpdate();
    pumpEvents(50ms);
    EXPECT_TRUE(sim->requests().isEmpty());
}

TEST_F(UpdaterTest, AnUnreadableFeedIsAFailureThatKeepsTheRecord)
{
    release({newer});
    startService();
    const SparkleUpdateInfo found = nextRecord();
    ASSERT_TRUE(found.isAvailable);

    // A truncated feed, a 2 MiB body of spaces and a 503, each served once.
    const QList<FaultPlan> faults{{.body = QByteArray("<rss><channel><item>"), .times = 1},
                                  {.body = QByteArray(2 * 1024 * 1024, ' '), .times = 1},
                                  {.status = 503, .times = 1}};
    for (const FaultPlan &fault : faults) {
        LogCapture log("varnhold.update");
        sim->setFault(SimAppcast::kFeedPath, fault);
        const qsizetype before = feedRequests();
        // Stepping one interval makes the next check due; each failing check logs, makes exactly
        // one request and keeps the earlier record.
        clock.advance(3600s);
        ASSERT_TRUE(waitUntil([&] { return log.contains(QStringLiteral("cannot read the update feed")); }));
        EXPECT_EQ(feedRequests(), before + 1);
        pumpEvents(20ms);
        EXPECT_EQ(service->updateInfo(), found);
    }
    // and the release found before still installs
    service->installUpdate();
    ASSERT_TRUE(waitUntil([&] { return !installer.installed.isEmpty(); }));
    EXPECT_EQ(installer.installed.first(), newer.content);
}

TEST_F(UpdaterTest, AnInstallDownloadsVerifiesAndHandsOnTheFileOnce)
{
    release({newer});
    startService();
    nextRecord();
    service->installUpdate();
    ASSERT_TRUE(waitUntil([&] { return !installer.installed.isEmpty(); }));
    // The installer receives the item's exact bytes, and Updates keeps one file named by
    // SimAppcast::fileName.
    EXPECT_EQ(installer.installed, QList<QByteArray>{newer.content});
    EXPECT_EQ(QDir(home.file(QStringLiteral("Updates"))).entryList(QDir::Files),
              QStringList{SimAppcast::fileName(newer)});

    service->installUpdate();  // the reply was answered: nothing is pending
    pumpEvents(50ms);
    EXPECT_EQ(installer.installed.size(), 1);
    // The file was requested from the server only once.
    EXPECT_EQ(sim->requests(SimAppcast::kFilesPath + SimAppcast::fileName(newer)).size(), 1);
}

TEST_F(UpdaterTest, ABadSignatureInstallsNothingAndSaysWhy)
{
    SimAppcastItem tampered = newer;
    tampered.signatureMatches = false;
    release({tampered});
    startService();
    nextRecord();
    LogCapture log("varnhold.update");
    service->installUpdate();
    ASSERT_TRUE(waitUntil([&] { return log.contains(QStringLiteral("does not verify against a trusted key")); }));
    pumpEvents(20ms);
    // A failed verification hands nothing to the desktop and leaves no file in Updates.
    EXPECT_TRUE(installer.installed.isEmpty());
    EXPECT_TRUE(QDir(home.file(QStringLiteral("Updates"))).entryList(QDir::Files).isEmpty());
}

TEST_F(UpdaterTest, OnlyTheBuiltInKeyTrustedRefusesTheServicesSignature)
{
    release({newer});
    // The bundle has no update key and no installed build; the service is built here because
    // startService would pass the full bundle. Without a key from the bundle, the simulation's
    // signature does not verify.
    service = std::make_unique<SparkleUpdateServiceLive>(
        BundleInformation(QJsonObject{{QStringLiteral("DOWNLOADS_HOST"), sim->gatewayUrl(0).authority()},
                                      {QStringLiteral("TRUSTED_CA_FILE"), sim->caCertificatePath()}}),
        folders(), installer, clock);
    published = std::make_unique<QSignalSpy>(service.get(), &SparkleUpdateServiceProtocol::updateInfoChanged);
    nextRecord();
    LogCapture log("varnhold.update");
    service->installUpdate();
    ASSERT_TRUE(waitUntil([&] { return log.contains(QStringLiteral("does not verify")); }));
    EXPECT_TRUE(installer.installed.isEmpty());
}

TEST_F(UpdaterTest, AnItemWithoutAFileIsFoundWithSizeZeroAndItsInstallOnlyLogs)
{
    release({SimAppcastItem{.version = QStringLiteral("5"), .displayVersion = QStringLiteral("2.0")}});
    startService();
    // An item without content is still published as available, with no description and size zero,
    // and no HEAD is sent.
    EXPECT_EQ(nextRecord(), (SparkleUpdateInfo{true, QStringLiteral("2.0"), std::nullopt, 0}));
    EXPECT_EQ(headRequests(), 0);
    LogCapture log("varnhold.update");
    service->installUpdate();
    EXPECT_TRUE(log.contains(QStringLiteral("names no file: nothing to install")));
    pumpEvents(20ms);
    EXPECT_TRUE(installer.installed.isEmpty());
}

// The error toasts about the update on the shared manager, which the window shows.
qsizetype updateToasts()
{
    const QString title = R::string().localizable().update_varnhold().text();
    // Counts only error toasts with the update title and the unknown-error message; the manager is
    // shared, so callers compare counts before and after.
    qsizetype count = 0;
    for (const CustomAlertModel &toast : CustomAlertManager::shared().alerts())
        count += toast.type == CustomAlertType::Error && toast.title == title
            && toast.message == R::string().localizable().unknown_error().text();
    return count;
}

// arrange changes the item, the installer or the simulation before release, and logged is text the
// log must then contain.
struct InstallFailureCase
{
    const char *name;
    std::function<void(SimAppcastItem &, RecordingInstaller &, ServiceSim &)> arrange;
    const char *logged;
};

class UpdateInstallFailure : public UpdaterFixture, public testing::WithParamInterface<InstallFailureCase>
{};

// The user pressed the button: whatever stops the update, they are told, once.
TEST_P(UpdateInstallFailure, ReachesTheUserAsAnErrorToast)
{
    const InstallFailureCase &c = GetParam();
    SimAppcastItem item = newer;
    c.arrange(item, installer, *sim);
    release({item});
    startService();
    nextRecord();
    // Earlier tests may already have left toasts on the shared manager, so only the increase
    // counts.
    const qsizetype before = updateToasts();
    LogCapture log("varnhold.update");
    service->installUpdate();
    ASSERT_TRUE(waitUntil([&] { return updateToasts() > before; }, 10s)) << "the user was told nothing";
    EXPECT_TRUE(log.contains(QString::fromLatin1(c.logged)));
    pumpEvents(50ms);
    // After the events settle, exactly one toast was added for the one failed install.
    EXPECT_EQ(updateToasts(), before + 1);
}

INSTANTIATE_TEST_SUITE_P(Updater, UpdateInstallFailure, testing::Values(
    InstallFailureCase{"desktopHasNoHandler", [](SimAppcastItem &, RecordingInstaller &installer, ServiceSim &) {
        installer.desktopTakesIt = false; }, "the desktop did not take the update"},
    InstallFailureCase{"badSignature", [](SimAppcastItem &item, RecordingInstaller &, ServiceSim &) {
        item.signatureMatches = false; }, "does not verify against a trusted key"},
    InstallFailureCase{"fileGone", [](SimAppcastItem &item, RecordingInstaller &, ServiceSim &sim) {
        // The URL points at a file the simulation does not serve, so the download fails.
        item.fileUrl = sim.gatewayUrl(0).toString() + SimAppcast::kFilesPath + QStringLiteral("gone.bin"); },
        "cannot download update"},
    InstallFailureCase{"noFile", [](SimAppcastItem &item, RecordingInstaller &, ServiceSim &) { item.content.clear(); },
        "names no file"}),
    [](const auto &info) { return std::string(info.param.name); });

// A failing background check and an install that succeeds must add no toast.
TEST_F(UpdaterTest, AFailedCheckAndAnInstallThatWorksRaiseNoToast)
{
    const qsizetype before = updateToasts();
    release({newer});
    startService();
    nextRecord();
    LogCapture log("varnhold.update");
    sim->setFault(SimAppcast::kFeedPath, {.status = 503, .times = 1});
    clock.advance(3600s);
    ASSERT_TRUE(waitUntil([&] { return log.contains(QStringLiteral("cannot read the update feed")); }));
    service->installUpdate();
    ASSERT_TRUE(waitUntil([&] { return !installer.installed.isEmpty(); }));
    pumpEvents(50ms);
    EXPECT_EQ(updateToasts(), before);
}

struct SizeCase
{
    const char *name;
    bool headWithoutLength;
    bool fileMissing;
    quint64 expected;
};

class UpdateSize : public UpdaterFixture, public testing::WithParamInterface<SizeCase>
{};

// With no declared length, the size comes from one HEAD request. A HEAD without a length, or a
// missing file's error page, gives size zero while the release stays available.
TEST_P(UpdateSize, AnUndeclaredLengthIsAskedForWithHead)
{
    const SizeCase &size = GetParam();
    SimAppcastItem undeclared = newer;
    undeclared.declaresLength = false;
    if (size.fileMissing)
        undeclared.fileUrl = sim->gatewayUrl(0).toString() + SimAppcast::kFilesPath + QStringLiteral("gone.bin");
    release({undeclared});
    SimAppcast::setHeadWithoutLength(*sim, size.headWithoutLength);
    startService();
    const SparkleUpdateInfo found = nextRecord();
    EXPECT_TRUE(found.isAvailable);
    EXPECT_EQ(found.contentLength, size.expected);
    EXPECT_EQ(headRequests(), 1);
}

INSTANTIATE_TEST_SUITE_P(Updater, UpdateSize, testing::Values(
    SizeCase{"announced", false, false, 40000},
    SizeCase{"notAnnounced", true, false, 0},
    SizeCase{"errorPage", false, true, 0}),
    [](const auto &info) { return std::string(info.param.name); });

// An unreachable file server still yields a published record, with size zero.
TEST_F(UpdaterTest, AHeadThatGetsNoReplyPublishesSizeZero)
{
    SimAppcastItem undeclared = newer;
    undeclared.declaresLength = false;
    // a port nobody listens on
    undeclared.fileUrl = QStringLiteral("https://127.0.0.1:9/Varnhold-5.bin");
    release({undeclared});
    startService();
    EXPECT_EQ(nextRecord().contentLength, 0u);
}
} // namespace
