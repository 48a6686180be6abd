#pragma once

#include <memory>

#include "app/updater/AppcastUpdater.h"
#include "app/updater/AppcastUpdaterDelegate.h"
#include "app/updater/SilentUpdateUserDriver.h"
#include "core/update/SparkleUpdateService.h"
#include "platform/update/UpdateTransfer.h"

// The shell's front end to the appcast updater: silent driver, the feed on the downloads host,
// hourly automatic checks in the direct build, and each finding published as a SparkleUpdateInfo
// (queued, on the main thread) for the update buttons, which call installUpdate(). An install
// that fails after the press raises an error toast: the button gives no other answer.
class SparkleUpdateServiceLive final : public SparkleUpdateServiceProtocol, private AppcastUpdaterDelegate
{
    Q_OBJECT
public:
    static constexpr auto kFeedPath = "/releases/macos/version/appcast.xml";
    static constexpr std::chrono::seconds kHeadTimeout{60};
    static constexpr std::chrono::seconds kDirectCheckInterval{3600};

    // The feed is on the host the bundle names under DOWNLOADS_HOST.
    SparkleUpdateServiceLive(const BundleInformation &bundle, AppcastUpdater::Folders folders,
                             UpdateInstallerProtocol &installer, Clock &clock, QObject *parent = nullptr);
    ~SparkleUpdateServiceLive() override;

    void checkForUpdates() override;
    void checkForUpdatesInBackground() override;
    void installUpdate() override;
    bool automaticallyChecksForUpdates() const override;
    void setAutomaticallyChecksForUpdates(bool enabled) override;
    double updateCheckInterval() const override;
    void setUpdateCheckInterval(double seconds) override;
    SparkleUpdateInfo updateInfo() const override { return m_updateInfo; }

private:
    QString feedURLString() const override { return m_feedURLString; }
    void updaterDidFindValidUpdate(const AppcastItem &item) override;
    void updaterDidNotFindUpdate(const QString &reason) override;

    void handleUpdateFound(const AppcastItem &item);
    void handleUpdateNotFound();
    QCoro::Task<> publishWithHeadSize(AppcastItem item);
    void publish(SparkleUpdateInfo info);

    SilentUpdateUserDriver m_userDriver;
    std::unique_ptr<AppcastUpdater> m_updater;
    const QString m_feedURLString;
    SparkleUpdateInfo m_updateInfo;
    // The size of an item that declares none, trusting the run configuration's CA.
    UpdateTransfer m_headTransfer;
};
