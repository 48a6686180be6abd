#pragma once

#include <QStringList>
#include <QTemporaryDir>
#include <memory>
#include <optional>

#include "app/scenes/settings/SettingsViewModel.h"
#include "core/links/LinksService.h"
#include "core/servers/ServerSortingService.h"
#include "core/settings/UserDefaultsStorage.h"
#include "platform/loginitem/AutoLaunchControlManager.h"
#include "tests/app/scenes/map/MapFakes.h"
#include "tests/support/doubles/FakeVPNStatusService.h"
#include "tests/support/doubles/RecordingAppearanceManager.h"
#include "tests/support/ManualClock.h"

// An updater whose findings the test announces; it records its settings and checks.
class AnnouncingUpdater final : public SparkleUpdateServiceProtocol, public CallRecorder
{
public:
    explicit AnnouncingUpdater(QStringList &log) : CallRecorder(log, QStringLiteral("updater.")) {}
    void announce(const SparkleUpdateInfo &info)
    {
        m_info = info;
        emit updateInfoChanged(info);
    }
    SparkleUpdateInfo updateInfo() const override { return m_info; }
    void installUpdate() override { record(QStringLiteral("installUpdate")); }
    void checkForUpdates() override { record(QStringLiteral("checkForUpdates")); }
    void checkForUpdatesInBackground() override { record(QStringLiteral("checkForUpdatesInBackground")); }
    bool automaticallyChecksForUpdates() const override { return m_automatic; }
    void setAutomaticallyChecksForUpdates(bool enabled) override
    {
        m_automatic = enabled;
        record(QStringLiteral("setAutomaticallyChecksForUpdates ") + (enabled ? QStringLiteral("true") : QStringLiteral("false")));
    }
    double updateCheckInterval() const override { return 3600; }
    void setUpdateCheckInterval(double) override {}

private:
    SparkleUpdateInfo m_info;
    bool m_automatic = false;
};

// The auto-connect option, published and stored as the service keeps it; a configuration may
// fail as the real one reports it: off is stored and published, and the result carries the error.
class ScriptedAutoConnectService final : public AutoConnectServiceProtocol, public CallRecorder
{
public:
    ScriptedAutoConnectService(QStringList &log, Clock &clock)
        : CallRecorder(log, QStringLiteral("autoConnect.")), m_clock(clock)
    {
    }

    void publish(AutoConnectOption option)
    {
        m_option = option;
        emit currentAutoConnectStateChanged(option);
    }
    AutoConnectOption currentAutoConnectState() const override { return m_option; }
    AutoConnectOption getAutoConnectState() const override { return m_option; }
    QCoro::Task<AutoConnectResult> configureAutoConnect(AutoConnectOption option) override
    {
        record(QStringLiteral("configureAutoConnect ") + QString::number(option.rawValue()));
        co_await m_clock.sleep(latency);
        if (fails && option != AutoConnectOption::off) {
            publish(AutoConnectOption::off);
            co_return AutoConnectResult{AutoConnectOption::off,
                                        std::make_exception_ptr(std::runtime_error("the profile could not be saved"))};
        }
        publish(option);
        co_return AutoConnectResult{option, nullptr};
    }
    void setPreferredServer(std::optional<QString> cityCode) override
    {
        record(QStringLiteral("setPreferredServer ") + cityCode.value_or(QStringLiteral("none")));
        preferred = std::move(cityCode);
    }
    std::optional<QString> getPreferredServer() const override { return preferred; }
    void notifyUserInitiatedDisconnect() override {}

    std::optional<QString> preferred;
    std::chrono::milliseconds latency{0};
    bool fails = false;

private:
    Clock &m_clock;
    AutoConnectOption m_option = AutoConnectOption::off;
};

// The settings view model over doubles of its services, the real settings store and login
// item in folders of its own, and a manual clock.
struct SettingsScene
{
    SettingsScene();
    ~SettingsScene();

    std::unique_ptr<SettingsViewModel> make();
    // Runs the event loop until the chains of queued deliveries it starts have ended.
    static void settle();
    // `make()`, shown on the given page while signed in, with the first deliveries settled.
    std::unique_ptr<SettingsViewModel> makeOnScreen(SettingsEntity::Tabs page);

    QStringList log;
    ManualClock clock;
    QTemporaryDir folder;
    std::shared_ptr<UserDefaultsStorage> store;
    RecordingAppearanceManager appearance{log};
    QString autostartFolder;
    AutoLaunchControlManager autoLaunch;
    std::shared_ptr<FakeAppUpdateService> appUpdate;
    std::shared_ptr<FakeServersService> servers;
    std::shared_ptr<ServerSortingService> sorting;
    std::shared_ptr<ScriptedAutoConnectService> autoConnect;
    std::shared_ptr<FakeVPNStatusService> status;
    std::shared_ptr<AnnouncingUpdater> updater;
    std::shared_ptr<FakeSignInAuthService> auth;
    std::shared_ptr<LinksService> links;
    // the restart question's answer; every question is logged as "question"
    bool confirmRestart = true;
    QStringList errors;
};
