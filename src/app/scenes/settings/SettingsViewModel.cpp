#include "app/scenes/settings/SettingsViewModel.h"

#include <QPointer>
#include <QScopeGuard>
#include <utility>

#include "app/scenes/settings/SettingsLog.h"
#include "app/shell/AppearanceSettingsManagerProtocol.h"
#include "app/update/UpdateOffer.h"
#include "app/utilities/ServersListUseCases.h"
#include "foundation/async/StartDetached.h"
#include "core/auth/AuthServiceProtocol.h"
#include "core/links/BundleInformation.h"
#include "core/links/LinksServiceProtocol.h"
#include "core/model/SystemTypes.h"
#include "core/servers/ServerSortingService.h"
#include "core/servers/ServersServiceProtocol.h"
#include "core/settings/UserDefaultsStorageProtocol.h"
#include "core/vpn/AutoConnectServiceProtocol.h"
#include "core/vpn/VPNStatusServiceProtocol.h"
#include "platform/loginitem/AutoLaunchControlManager.h"

using namespace SettingsEntity;

namespace {
bool isDirectBuild()
{
    return AppDistributionType::current() == AppDistributionType::direct;
}

ServerDropdownSelection selectionOf(const QString &cityCode)
{
    return cityCode.isEmpty() ? ServerDropdownSelection::fastest() : ServerDropdownSelection::server(cityCode);
}

QString describe(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("unknown error");
    }
}
} // namespace

SettingsViewModel::SettingsViewModel(SettingsRouterEvents router, Services services, QObject *parent)
    : QObject(parent)
    , m_router(std::move(router))
    , m_services(std::move(services))
    , m_picker(m_services.clock, [this](const ServerDropdownSelection &selection) { setAutoConnectionServer(selection); })
{
    setBindings();
}

SettingsViewModel::~SettingsViewModel() = default;

QString SettingsViewModel::versionTitle() const
{
    const auto bundleVersion = BundleInformation::current().text(QStringLiteral("CFBundleShortVersionString"));
    return QStringLiteral("Varnhold ") + displayedVersion(m_state.updateVersion, bundleVersion);
}

QString SettingsViewModel::termsOfServiceURL() const
{
    return m_services.linksService->termsOfService();
}

QString SettingsViewModel::privacyPolicyURL() const
{
    return m_services.linksService->privacyPolicy();
}

void SettingsViewModel::setBindings()
{
    fetchInitialData();
    fetchServersList();

    auto &autoConnect = *m_services.autoConnectService;
    connect(&autoConnect, &AutoConnectServiceProtocol::currentAutoConnectStateChanged, this,
            &SettingsViewModel::followAutoConnectOption, Qt::QueuedConnection);
    later([this] { followAutoConnectOption(); });

    connect(m_services.sparkleUpdateService.get(), &SparkleUpdateServiceProtocol::updateInfoChanged, this,
            &SettingsViewModel::applyUpdaterInfo, Qt::QueuedConnection);
    later([this] { applyUpdaterInfo(m_services.sparkleUpdateService->updateInfo()); });

    connect(m_services.userdefaults.get(), &UserDefaultsStorageProtocol::changed, this,
            &SettingsViewModel::reevaluateUpdateCard, Qt::QueuedConnection);

    connect(m_services.authService.get(), &AuthServiceProtocol::isAuthorizedChanged, this,
            &SettingsViewModel::followSignedIn, Qt::QueuedConnection);
}

void SettingsViewModel::fetchInitialData()
{
    auto &store = *m_services.userdefaults;
    State next = m_state;
    next.usingAutoConnect = m_services.autoConnectService->getAutoConnectState() != AutoConnectOption::off;
    const std::optional<QString> preferred = store.preferredAutoConnectServer();
    if (preferred && !preferred->isEmpty()) {
        next.autoConnectionServer = ServerDropdownSelection::server(*preferred);
    } else {
        next.autoConnectionServer = ServerDropdownSelection::fastest();
        if (preferred)
            store.setPreferredAutoConnectServer(std::nullopt);
    }
    next.launchOnStartup = m_services.autoStartupManager.launchesAtStartup();
    next.collectMetricsIsOn = store.isAnalyticsEnabled();
    next.autoCheckForUpdatesIsOn = store.autoUpdateAppEnable();
    next.appTheme = appTheme(store.appearance());
    next.iconLocation = iconLocation(store.iconPlacement());
    next.isNetworkVisibilityOn = store.isExcludeLocalNetworks();
    next.isKillSwitchOn = m_services.appliesKillSwitch;
    next.isSignedIn = m_services.authService->isAuthorized();
    setState(next, Echo::none);

    if (isDirectBuild()) {
        m_services.sparkleUpdateService->setAutomaticallyChecksForUpdates(m_state.autoCheckForUpdatesIsOn);
        if (m_state.autoCheckForUpdatesIsOn)
            m_services.sparkleUpdateService->checkForUpdatesInBackground();
    } else if (m_state.autoCheckForUpdatesIsOn) {
        startDetached(checkForUpdates(), this, "store update check");
    }
}

void SettingsViewModel::fetchServersList()
{
    const auto regroup = [this] {
        QList<ServerObjectPtr> servers;
        for (const ServerObjectPtr &server : m_services.serversService->servers()) {
            if (!server->isPrivate())
                servers.append(server);
        }
        State next = m_state;
        next.serverGroups = m_services.serverSortingHelper->groupServersByCountry(servers);
        setState(next);
    };
    regroup();
    connect(m_services.serversService.get(), &ServersServiceProtocol::serversChanged, this, regroup,
            Qt::QueuedConnection);
}

void SettingsViewModel::followAutoConnectOption()
{
    // our own changes publish on their way; their outcome is taken when the last one ends
    if (m_autoConnectInFlight > 0)
        return;
    // the option as it is now: a delivery that arrives late must not undo a later one
    const AutoConnectOption option = m_services.autoConnectService->currentAutoConnectState();
    State next = m_state;
    next.usingAutoConnect = option != AutoConnectOption::off;
    if (option == AutoConnectOption::off)
        next.autoConnectionServer = ServerDropdownSelection::fastest();
    setState(next);
}

void SettingsViewModel::applyUpdaterInfo(const SparkleUpdateInfo &info)
{
    m_lastSparkleUpdateInfo = info;
    if (m_state.autoCheckForUpdatesIsOn) {
        // the store build's card comes from its own check, not from the idle updater
        if (isDirectBuild())
            applySparkleUpdateInfo(info);
    } else {
        State next = m_state;
        next.updateAvailable = false;
        setState(next);
    }
}

void SettingsViewModel::reevaluateUpdateCard()
{
    State next = m_state;
    applyUpdateOffer(next, m_services.userdefaults->autoUpdateAppEnable(), isDirectBuild(), m_lastSparkleUpdateInfo,
                     m_lastAppStoreUpdateResult);
    setState(next);
}

void SettingsViewModel::followSignedIn(bool signedIn)
{
    State next = m_state;
    next.isSignedIn = signedIn;
    setState(next);
    // signing in again shows General
    if (!signedIn && m_state.selectedTab != Tabs::general)
        dispatchAction(Action::SelectTab, rawValue(Tabs::general));
}

void SettingsViewModel::dispatchAction(Action action, const QVariant &value)
{
    switch (action) {
    case Action::SelectTab:
        if (const auto tab = tabFromRawValue(value.toInt())) {
            later([this, tab = *tab] {
                State next = m_state;
                next.selectedTab = tab;
                setState(next);
            });
        }
        return;
    case Action::SetLaunchOnStartup:
        later([this, enable = value.toBool()] { setAutolaunchOnStartup(enable); });
        return;
    case Action::SetAutoConnectEnabled:
        later([this, enable = value.toBool()] {
            startDetached(handleSetAutoConnectEnable(enable), this, "auto-connect change");
        });
        return;
    case Action::SetCollectMetrics:
        later([this, enable = value.toBool()] { m_services.userdefaults->setIsAnalyticsEnabled(enable); });
        return;
    case Action::SetExcludeLocalNetworks:
        later([this, enable = value.toBool()] { m_services.userdefaults->setIsExcludeLocalNetworks(enable); });
        return;
    case Action::SetAutoCheckForUpdates:
        later([this, enable = value.toBool()] {
            startDetached(handleSetAutomaticallyCheckForUpdates(enable), this, "automatic updates change");
        });
        return;
    case Action::SetIconLocation:
        if (const auto location = appIconLocationFromRawValue(value.toString()))
            later([this, location = *location] { handleSetAppIconPlacement(location); });
        return;
    case Action::SetAppTheme:
        if (const auto theme = appThemeFromRawValue(value.toString()))
            later([this, theme = *theme] { handleSetAppTheme(theme); });
        return;
    case Action::SelectDefaultLocation:
        selectDefaultLocation(selectionOf(value.toString()));
        return;
    case Action::TapUpdateButton:
        later([this] { handleUpdateCheckDidTap(); });
        return;
    case Action::ToggleCountryExpansion:
        toggleCountryExpansion(value.toString());
        return;
    }
}

void SettingsViewModel::write(Field field, bool value)
{
    State next = m_state;
    switch (field) {
    case Field::LaunchOnStartup:
        next.launchOnStartup = value;
        break;
    case Field::CollectMetricsIsOn:
        next.collectMetricsIsOn = value;
        break;
    case Field::IsNetworkVisibilityOn:
        next.isNetworkVisibilityOn = value;
        break;
    case Field::AutoCheckForUpdatesIsOn:
        next.autoCheckForUpdatesIsOn = value;
        break;
    case Field::UsingAutoConnect:
        next.usingAutoConnect = value;
        break;
    }
    setState(next);
}

void SettingsViewModel::setAutoConnectionServer(const ServerDropdownSelection &selection)
{
    State next = m_state;
    next.autoConnectionServer = selection;
    setState(next);
}

void SettingsViewModel::setAutoConnectionServerCode(const QString &cityCode)
{
    setAutoConnectionServer(selectionOf(cityCode));
}

void SettingsViewModel::setShown(bool shown)
{
    m_shown = shown;
}

void SettingsViewModel::logIn()
{
    try {
        m_services.authService->authorize();
    } catch (const std::exception &error) {
        m_services.showError(QString::fromUtf8(error.what()));
    }
}

void SettingsViewModel::createAccount()
{
    try {
        m_services.authService->register_();
    } catch (const std::exception &error) {
        m_services.showError(QString::fromUtf8(error.what()));
    }
}

QCoro::Task<> SettingsViewModel::handleSetAutoConnectEnable(bool newValue)
{
    QPointer self(this);
    const quint64 request = ++m_autoConnectRequest;
    ++m_autoConnectInFlight;
    // also when the task ends early or the view model goes
    const auto settled = qScopeGuard([self] {
        if (self && --self->m_autoConnectInFlight == 0)
            self->followAutoConnectOption();
    });
    const ServerDropdownSelection selection = m_state.autoConnectionServer;
    const std::optional<QString> cityCode =
        selection.isFastest() ? std::nullopt : std::optional<QString>(selection.cityCode());
    const bool connected = m_services.vpnStatusService->connectionStatus() == NEVPNStatus::connected;

    if (connected && newValue) {
        const bool confirmed = co_await m_services.configurationChangeWarning();
        if (!self || request != m_autoConnectRequest)
            co_return;
        if (!confirmed) {
            // echoed as a switch-off, which clears the preferred server
            State next = m_state;
            next.usingAutoConnect = false;
            setState(next);
            co_return;
        }
    }
    const AutoConnectResult result = co_await setAutoConnect(newValue, cityCode);
    if (!self || request != m_autoConnectRequest)
        co_return;  // a later change decides the switch
    if (!result.ok()) {
        autoConnectFailed(describe(result.error));
        co_return;
    }
    State next = m_state;
    next.usingAutoConnect = newValue;
    if (!newValue)
        next.autoConnectionServer = ServerDropdownSelection::fastest();
    setState(next);
}

QCoro::Task<AutoConnectResult> SettingsViewModel::setAutoConnect(bool enabled, std::optional<QString> cityCode)
{
    auto autoConnect = m_services.autoConnectService;
    autoConnect->setPreferredServer(enabled ? cityCode : std::nullopt);
    const AutoConnectResult result =
        co_await autoConnect->configureAutoConnect(enabled ? AutoConnectOption::always : AutoConnectOption::off);
    co_return result;
}

void SettingsViewModel::autoConnectFailed(const QString &reason)
{
    qCWarning(lcSettings).noquote() << "❌ Auto-connect could not be configured:" << reason;
    // the switch shows what the profile holds: off
    State next = m_state;
    next.usingAutoConnect = false;
    setState(next);
    m_services.showError(reason);
}

void SettingsViewModel::setAutolaunchOnStartup(bool enable)
{
    try {
        if (enable)
            m_services.autoStartupManager.launchEnableAtStartup();
        else
            m_services.autoStartupManager.launchDisableAtStartup();
    } catch (const std::exception &error) {
        qCWarning(lcSettings).noquote() << "Error changing autostart settings:" << error.what();
        // back to what the login item really is, without asking for that change again
        State next = m_state;
        next.launchOnStartup = m_services.autoStartupManager.launchesAtStartup();
        setState(next, Echo::none);
        m_services.showError(QString::fromUtf8(error.what()));
    }
}

QCoro::Task<> SettingsViewModel::handleSetAutomaticallyCheckForUpdates(bool newValue)
{
    m_services.userdefaults->setAutoUpdateAppEnable(newValue);
    if (!newValue) {
        State next = m_state;
        next.updateAvailable = false;
        setState(next);
        m_services.sparkleUpdateService->setAutomaticallyChecksForUpdates(false);
        co_return;
    }
    if (isDirectBuild()) {
        m_services.sparkleUpdateService->setAutomaticallyChecksForUpdates(true);
        if (m_lastSparkleUpdateInfo && m_lastSparkleUpdateInfo->isAvailable)
            applySparkleUpdateInfo(*m_lastSparkleUpdateInfo);
        else
            m_services.sparkleUpdateService->checkForUpdatesInBackground();
        co_return;
    }
    co_await checkForUpdates();
}

QCoro::Task<> SettingsViewModel::checkForUpdates()
{
    QPointer self(this);
    auto appUpdate = m_services.appUpdateService;
    const UpdateCheckResult result = co_await appUpdate->checkForUpdates();
    if (!self)
        co_return;
    m_lastAppStoreUpdateResult = result;
    State next = m_state;
    next.updateAvailable = result.updateAvailable;
    next.updateVersion = result.version;
    setState(next);
}

void SettingsViewModel::applySparkleUpdateInfo(const SparkleUpdateInfo &info)
{
    State next = m_state;
    next.updateAvailable = info.isAvailable;
    next.updateVersion = info.version;
    setState(next);
}

void SettingsViewModel::handleSetAppIconPlacement(AppIconLocation placement)
{
    State next = m_state;
    next.iconLocation = placement;
    setState(next);
    m_services.appearanceSettingsManager.setupIconPlacement(placement);
    m_services.userdefaults->setIconPlacement(rawValue(placement));
}

void SettingsViewModel::handleSetAppTheme(AppTheme theme)
{
    State next = m_state;
    next.appTheme = theme;
    setState(next);
    m_services.appearanceSettingsManager.setupTheme(theme);
    m_services.userdefaults->setAppearance(appearanceOption(theme));
}

void SettingsViewModel::handleUpdateCheckDidTap()
{
    if (isDirectBuild()) {
        m_lastSparkleUpdateInfo.reset();
        m_services.sparkleUpdateService->installUpdate();
        return;
    }
    m_lastAppStoreUpdateResult.reset();
    startDetached(m_services.appUpdateService->refreshRemoteConfigAndOpenUpdate(), this, "opening the update");
}

void SettingsViewModel::selectDefaultLocation(const ServerDropdownSelection &selection)
{
    setAutoConnectionServer(selection);
    m_services.userdefaults->setPreferredAutoConnectServer(
        selection.isFastest() ? std::nullopt : std::optional<QString>(selection.cityCode()));
}

void SettingsViewModel::toggleCountryExpansion(const QString &countryCode)
{
    State next = m_state;
    for (ServerDropdownGroup &group : next.serverGroups) {
        if (group.countryCode == countryCode) {
            group.isExpanded = !group.isExpanded;
            break;
        }
    }
    setState(next);
}

bool SettingsViewModel::isOnScreen(Tabs page) const
{
    return m_shown && m_state.isSignedIn && m_state.selectedTab == page;
}

void SettingsViewModel::setState(const State &next, Echo echo)
{
    if (next == m_state)
        return;
    const State previous = std::exchange(m_state, next);
    if (previous.serverGroups != m_state.serverGroups)
        m_picker.setServerGroups(m_state.serverGroups);
    m_picker.setSelection(m_state.autoConnectionServer);
    emit stateChanged();
    if (echo == Echo::changes)
        echoChanges(previous);
}

void SettingsViewModel::echoChanges(const State &previous)
{
    if (isOnScreen(Tabs::general)) {
        if (previous.launchOnStartup != m_state.launchOnStartup)
            dispatchAction(Action::SetLaunchOnStartup, m_state.launchOnStartup);
        if (previous.isNetworkVisibilityOn != m_state.isNetworkVisibilityOn)
            dispatchAction(Action::SetExcludeLocalNetworks, m_state.isNetworkVisibilityOn);
        if (previous.collectMetricsIsOn != m_state.collectMetricsIsOn)
            dispatchAction(Action::SetCollectMetrics, m_state.collectMetricsIsOn);
        if (previous.autoCheckForUpdatesIsOn != m_state.autoCheckForUpdatesIsOn)
            dispatchAction(Action::SetAutoCheckForUpdates, m_state.autoCheckForUpdatesIsOn);
    }
    if (isOnScreen(Tabs::autoConnect)) {
        if (previous.usingAutoConnect != m_state.usingAutoConnect)
            dispatchAction(Action::SetAutoConnectEnabled, m_state.usingAutoConnect);
        if (previous.autoConnectionServer != m_state.autoConnectionServer)
            dispatchAction(Action::SelectDefaultLocation, m_state.autoConnectionServer.cityCode());
    }
}

void SettingsViewModel::later(std::function<void()> work)
{
    QMetaObject::invokeMethod(this, std::move(work), Qt::QueuedConnection);
}
