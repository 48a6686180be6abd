// The appcast feed and its items: each input is the feed the local service (in this process, on
// loopback) serves, and the shell's updater front end checks it in the background and publishes
// what it found, asking the file's host for the size of an item that declares none. Any host but
// the local service is a sink that refuses at once. A feed the parser refuses ends the check with
// an error the front end does not publish, so such an input stops at the parser.
#include <QCoreApplication>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "app/updater/SparkleUpdateServiceLive.h"
#include "foundation/clock/Clock.h"
#include "core/links/BundleInformation.h"
#include "core/update/VersionComparison.h"
#include "fuzz/support/EventLoop.h"
#include "fuzz/support/NetworkSink.h"
#include "platform/update/Appcast.h"
#include "platform/update/UpdateInstaller.h"
#include "tools/servicesim/core/ServiceSim.h"
#include "tools/servicesim/modules/Modules.h"
#include "tools/servicesim/modules/SimAppcast.h"

namespace {

const QString kBuildNumber = QStringLiteral("3");

class NoInstaller final : public UpdateInstallerProtocol
{
public:
    bool install(const QString &) override { std::abort(); }  // nothing here asks for an install
};

// What the parser promises of every item it keeps.
void checkItem(const AppcastItem &item)
{
    if (item.version.isEmpty() || item.displayVersion.isEmpty())
        std::abort();
    if (item.fileURL && (item.fileURL->scheme() != QLatin1String("https") || item.fileURL->host().isEmpty()))
        std::abort();
}

// What a published finding may say of the feed's items.
void checkPublished(const SparkleUpdateInfo &info, const QList<AppcastItem> &items)
{
    if (!info.isAvailable) {
        if (!info.version.isEmpty() || info.releaseNotes || info.contentLength != 0)
            std::abort();
        return;
    }
    for (const AppcastItem &item : items) {
        if (item.displayVersion == info.version && item.itemDescription == info.releaseNotes
            && VersionComparison::isVersionLessThan(kBuildNumber, item.version)
            && (item.contentLength == 0 || item.contentLength == info.contentLength))
            return;
    }
    std::abort();  // a finding that no item above the build matches
}

class AppcastRoad
{
public:
    AppcastRoad()
    {
        ServiceSim::Options options;
        options.certificateDirectory = QStringLiteral(VARNHOLD_TEST_CA_DIR);
        sim = std::make_unique<ServiceSim>(options);
        installModules(*sim);
        if (!sim->start() || !sink.install(sim->gatewayUrls()))
            std::abort();
        sim->route("GET", SimAppcast::kFeedPath,
                   [this](const SimRequest &) { return SimReply{.body = feed, .contentType = "application/rss+xml"}; });

        const QUrl gateway = sim->gatewayUrl(0);
        const BundleInformation bundle(QJsonObject{
            {QStringLiteral("CFBundleVersion"), kBuildNumber},
            {QStringLiteral("DOWNLOADS_HOST"), gateway.host() + u':' + QString::number(gateway.port())},
            {QStringLiteral("TRUSTED_CA_FILE"), sim->caCertificatePath()}});
        const AppcastUpdater::Folders folders{home.filePath(QStringLiteral("state.ini")), home.filePath(QStringLiteral("updates"))};
        service = std::make_unique<SparkleUpdateServiceLive>(bundle, folders, installer, Clock::system());
        QObject::connect(service.get(), &SparkleUpdateServiceProtocol::updateInfoChanged, service.get(),
                         [this](const SparkleUpdateInfo &info) {
                             ++publications;
                             published = info;
                         });
        // the check it makes when it starts, on the empty feed
        if (!FuzzEventLoop::runUntil([this] { return publications > 0; }))
            std::abort();
    }

    void run(const QByteArray &input)
    {
        QList<AppcastItem> items;
        try {
            items = Appcast::parse(input);
        } catch (const AppcastError &) {
            return;
        }
        for (const AppcastItem &item : items)
            checkItem(item);
        feed = input;
        const int before = publications;
        service->checkForUpdatesInBackground();
        if (!FuzzEventLoop::runUntil([&] { return publications > before; }))
            std::abort();  // the check hangs
        if (publications != before + 1)
            std::abort();  // one check, one finding
        checkPublished(published, items);
    }

private:
    QTemporaryDir home;
    std::unique_ptr<ServiceSim> sim;
    NetworkSink sink;
    NoInstaller installer;
    QByteArray feed = "<rss><channel/></rss>";
    std::unique_ptr<SparkleUpdateServiceLive> service;
    int publications = 0;
    SparkleUpdateInfo published;
};

} // namespace

VARNHOLD_FUZZ_ROAD(QCoreApplication, AppcastRoad)
