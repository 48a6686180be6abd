/*
 * Runs the settings tab's view model. On construction it reads the stored preferences, the
 * auto-connect option, the sign-in flag and the public servers into its state. It then subscribes
 * to its services with queued connections, so their changes arrive on a later turn of the event
 * loop. QML actions come in through dispatchAction, which queues most of them with later. The
 * handlers in the sibling files change the state only through setState.
 */
#include "app/scenes/settings/SettingsViewModel.h"

#include <utility>

#include "app/scenes/settings/SettingsLog.h"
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
#include "platform/loginitem/AutoLaunchControlManager.h"

using namespace SettingsEntity;

namespace {
// An empty city code means fastest: "" gives fastest, and any other text gives that server.
ServerDropdownSelection selectionOf(const QString &cityCode)
{
    return cityCode.isEmpty() ? ServerDropdownSelection::fastest() : ServerDropdownSelection::server(cityCode);
}
} // namespace

SettingsViewModel::SettingsViewModel(SettingsRouterEvents router, Services services, QObject *parent)
    : QObject(parent)
    , m_router(std::move(router))
    , m_services(std::move(services))
    , m_picker(m_services.clock, [this](const ServerDropdownSelection &selection) { setAutoConnectionServer(selection); })
{
    // The bindings read the initial data synchronously, so the state is filled before the
    // constructor returns.
    setBindings();
}

SettingsViewModel::~SettingsViewModel() = default;

QString SettingsViewModel::versionTitle() const
{
    // The version shown is derived from the update version held in the state and the bundle's
    // short version string.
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
    // The initial data is read before the server groups and before any signal is connected.
    fetchInitialData();
    fetchServersList();

    auto &autoConnect = *m_services.autoConnectService;
    connect(&autoConnect, &AutoConnectServiceProtocol::currentAutoConnectStateChanged, this,
            &SettingsViewModel::followAutoConnectOption, Qt::QueuedConnection);
    // The first read of the auto-connect option is queued like the signalled ones, so it runs
    // after construction and follows the same path.
    later([this] { followAutoConnectOption(); });

    connect(m_services.sparkleUpdateService.get(), &SparkleUpdateServiceProtocol::updateInfoChanged, this,
            &SettingsViewModel::applyUpdaterInfo, Qt::QueuedConnection);
    // The updater's current info is likewise applied on a later turn, after construction.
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
    // An empty stored preference counts as none and is removed from storage. A missing preference
    // gives fastest and leaves storage untouched.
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
    // Seeding uses Echo::none, so the values just read are not dispatched back as actions.
    setState(next, Echo::none);

    // A direct build passes the stored setting to the updater and starts a background check if the
    // setting is on. A store build starts a detached store check only when the setting is on.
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
    // Private servers are left out. The groups are rebuilt now and on each queued serversChanged,
    // and setState passes them to the picker only when they differ.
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

// On sign-out a tab other than General is switched back to General through the queued SelectTab
// action.
void SettingsViewModel::followSignedIn(bool signedIn)
{
    State next = m_state;
    next.isSignedIn = signedIn;
    setState(next);
    // signing in again shows General
    if (!signedIn && m_state.selectedTab != Tabs::general)
        dispatchAction(Action::SelectTab, rawValue(Tabs::general));
}

// Most actions are deferred with later, so the handler runs after the QML call returns.
// SelectDefaultLocation and ToggleCountryExpansion run at once. Values that do not parse as a tab,
// icon location or theme are ignored.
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
        // An empty string selects fastest.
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

// This changes only the state. Unlike SelectDefaultLocation, it does not store the preference
// directly.
void SettingsViewModel::setAutoConnectionServerCode(const QString &cityCode)
{
    setAutoConnectionServer(selectionOf(cityCode));
}

// This only sets the flag that gates echoChanges; nothing is echoed when it changes.
void SettingsViewModel::setShown(bool shown)
{
    m_shown = shown;
}

// An error from signing in is shown as a toast instead of propagating.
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

// invokeMethod with this as the context drops the queued call if the view model is destroyed
// before the call runs.
void SettingsViewModel::later(std::function<void()> work)
{
    QMetaObject::invokeMethod(this, std::move(work), Qt::QueuedConnection);
}
