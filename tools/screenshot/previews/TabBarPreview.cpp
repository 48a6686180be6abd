/*
 * Assembles a tab bar over resting services for previews: a disconnected VPN, a fixed IP address,
 * a signed-in account, an empty account state, no store update and an offered Sparkle update. The
 * constructor makes a placeholder builder per tab and hands all four to the tab bar builder
 * together with m_context. It then registers a factory in m_context for each service, so screens
 * built through builder() resolve these stubs. The TabBarManager factory resolves the state stub
 * from the same context. The user-defaults factory keeps its settings in m_settingsFolder with
 * automatic app updates on.
 */
#include "tools/screenshot/previews/TabBarPreview.h"

#include <QSettings>

#include "app/window/TabBarManager.h"
#include "core/account/IPMonitoringServiceProtocol.h"
#include "core/account/StateServiceProtocol.h"
#include "core/auth/AuthServiceProtocol.h"
#include "core/settings/UserDefaultsStorage.h"
#include "core/update/AppUpdateService.h"
#include "core/update/SparkleUpdateService.h"
#include "core/vpn/VPNStateServiceProtocol.h"

namespace {
// Always disconnected: every change is ignored and no current or paused server is reported, so
// views read one steady state.
class RestingVPNState final : public VPNStateServiceProtocol
{
public:
    const VPNConnectionState &connectionState() const override { return m_state; }
    void updateConnectionState(const VPNConnectionState &) override {}
    void setConnectingServer(const ServerObjectPtr &) override {}
    void setPauseMode(std::optional<PauseMode>) override {}
    void clearPauseMode() override {}
    void startSwitching(const ServerObjectPtr &) override {}
    ServerObjectPtr getCurrentConnectedServer() const override { return {}; }
    ServerObjectPtr getPausedServer() const override { return {}; }
    void completeSwitching(bool, const ServerObjectPtr &) override {}
    void abandonSwitching() override {}
    void handleDisconnection() override {}
    void clearCachedData() override {}
    bool isDisconnecting() const override { return false; }
    void resumingAfterPause(bool) override {}
    void clearStateBeforeNoInternet() override {}

private:
    // connectionState returns a reference, so the state is kept as a member to keep that reference
    // valid.
    VPNConnectionState m_state = VPNConnectionState::disconnected();
};

// Reports one fixed address; refreshing does nothing.
class RestingIPMonitoring final : public IPMonitoringServiceProtocol
{
public:
    std::optional<QString> currentIP() const override { return QStringLiteral("198.51.100.23"); }
    QCoro::Task<> refreshIPAddress() override { co_return; }
};

// Reports an authorized user with a fixed name; every action does nothing, the callback is
// reported as unhandled and the two-factor URL is empty.
class SignedInAuth final : public AuthServiceProtocol
{
public:
    bool isAuthorized() const override { return true; }
    std::optional<QString> userName() const override { return QStringLiteral("preview@varnhold.com"); }
    QCoro::Task<QUrl> fetchTwoFactorUrl() override { co_return QUrl(); }
    QCoro::Task<> logout() override { co_return; }
    QCoro::Task<bool> handleAuthCallback(QUrl) override { co_return false; }
    QCoro::Task<> checkAuthenticationStatus() override { co_return; }
    QCoro::Task<> syncTokens() override { co_return; }
    void processToken(const QString &) override {}
    void setIPMonitoringService(IPMonitoringServiceProtocol *) override {}
    void authorize() override {}
    void register_() override {}
    void authorizeWithApple() override {}
    void authorizeWithGoogle() override {}
    QCoro::Task<> presentTwoFactorAuth() override { co_return; }
    QCoro::Task<> presentReferralProgram() override { co_return; }
    QCoro::Task<> refreshToken() override { co_return; }
};

// An account state with nothing in it: no address, no referral link, no two-factor, not a test
// user and no stored members; refreshes do nothing.
class RestingState final : public StateServiceProtocol
{
public:
    std::optional<QString> currentIP() const override { return std::nullopt; }
    QString referralLink() const override { return {}; }
    bool twoFactorEnabled() const override { return false; }
    bool isTestUser() const override { return false; }
    QList<StateMember> storedMembers() const override { return {}; }
    QCoro::Task<> handleAppActivation() override { co_return; }
    QCoro::Task<> refreshState() override { co_return; }
    QCoro::Task<> refreshMyIPThrottledForTabNavigation() override { co_return; }
    QCoro::Task<> refreshStateOnAppBecameActive() override { co_return; }
};

class NoStoreUpdate final : public AppUpdateServiceProtocol
{
public:
    // Every check yields a default-constructed UpdateCheckResult.
    QCoro::Task<UpdateCheckResult> checkForUpdates() override { co_return UpdateCheckResult{}; }
    QCoro::Task<> refreshRemoteConfigAndOpenUpdate() override { co_return; }
    void openUpdate(const std::optional<QString> &) override {}
};

// Reports an update as available with a fixed version and size; setters are ignored, so automatic
// checks stay on and the interval stays constant.
class OfferedUpdate final : public SparkleUpdateServiceProtocol
{
public:
    void checkForUpdates() override {}
    void checkForUpdatesInBackground() override {}
    void installUpdate() override {}
    bool automaticallyChecksForUpdates() const override { return true; }
    void setAutomaticallyChecksForUpdates(bool) override {}
    double updateCheckInterval() const override { return 3600; }
    void setUpdateCheckInterval(double) override {}
    SparkleUpdateInfo updateInfo() const override
    {
        return {.isAvailable = true, .version = QStringLiteral("1.1.0"), .contentLength = 15728640};
    }
};
} // namespace

// m_builder takes references to the four tab builders and to m_context, so those members must be
// constructed before it, which depends on their declaration order.
TabBarPreview::TabBarPreview(ScreenLoader &loader)
    : m_tabs{PlaceholderScreenBuilder(loader, Tab::map), PlaceholderScreenBuilder(loader, Tab::statistics),
             PlaceholderScreenBuilder(loader, Tab::profile), PlaceholderScreenBuilder(loader, Tab::settings)}
    , m_builder(m_context, loader, m_tabs[0], m_tabs[1], m_tabs[2], m_tabs[3])
{
    m_context.registerLazy<VPNStateServiceProtocol>([] { return std::make_shared<RestingVPNState>(); });
    m_context.registerLazy<IPMonitoringServiceProtocol>([] { return std::make_shared<RestingIPMonitoring>(); });
    m_context.registerLazy<AuthServiceProtocol>([] { return std::make_shared<SignedInAuth>(); });
    m_context.registerLazy<StateServiceProtocol>([] { return std::make_shared<RestingState>(); });
    m_context.registerLazy<AppUpdateServiceProtocol>([] { return std::make_shared<NoStoreUpdate>(); });
    m_context.registerLazy<SparkleUpdateServiceProtocol>([] { return std::make_shared<OfferedUpdate>(); });
    // Captures this and resolves the state service only when the factory runs, so it must not run
    // after the preview is gone; the previews are kept alive by the screen they made.
    m_context.registerLazy<TabBarManager>([this] { return std::make_shared<TabBarManager>(m_context.resolve<StateServiceProtocol>()); });
    m_context.registerLazy<UserDefaultsStorageProtocol>([this] {
        auto settings = std::make_shared<UserDefaultsStorage>(std::make_unique<QSettings>(
            m_settingsFolder.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat));
        // Automatic app updates are switched on in the new settings.
        settings->setAutoUpdateAppEnable(true);
        return settings;
    });
}
