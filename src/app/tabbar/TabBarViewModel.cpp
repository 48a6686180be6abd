/*
 * Keeps the tab bar's whole state in one Output value that QML reads. Every change copies the
 * value, edits the copy and passes it to setOutput, which emits outputChanged only when the result
 * differs. Once the view has appeared, setOutput also makes the selected tab's screen. After the
 * first frame, the remaining screens are made one per event-loop turn in allTabs order. The
 * selection follows the TabBarManager through queued connections, and the update button combines
 * the preference, the distribution type and the last update result.
 */
#include "app/tabbar/TabBarViewModel.h"

#include <QQuickItem>
#include <QTimer>
#include <algorithm>
#include <utility>

#include "app/connection/ConnectionStatusManager.h"
#include "app/update/UpdateOffer.h"
#include "app/window/TabBarManager.h"
#include "app/window/TabRefresh.h"
#include "core/account/StateServiceProtocol.h"
#include "core/model/SystemTypes.h"
#include "core/settings/UserDefaultsStorageProtocol.h"
#include "foundation/async/StartDetached.h"

namespace {
QList<TabBarItem<Tab>> tabItemsOfAllTabs()
{
    QList<TabBarItem<Tab>> items;
    for (const Tab tab : allTabs())
        items.append({tab, tabTitle(tab), tabIconName(tab), {}});
    return items;
}

bool makesOrSwitchesConnection(const StatusBarState &state)
{
    // The update button is disabled while a connection is being made or switched.
    return state.kind() == StatusBarState::Case::connecting || state.kind() == StatusBarState::Case::switching;
}
} // namespace

bool TabBarViewModelOutput::showsUpdateButton() const
{
    // An unknown availability counts as none, so the button needs a known update, the auto-check
    // preference on and the map tab selected.
    return updateAvailable.value_or(false) && autoCheckForUpdatesIsOn && selectedTab == Tab::map;
}

QVariantList TabBarViewModel::tabItems() const
{
    QVariantList items;
    for (const TabBarItem<Tab> &item : m_output.tabs) {
        // The tab is passed as its raw int so QML can hand it back to handleDidSelectTab; a
        // missing icon title becomes an empty string.
        items.append(QVariantMap{{QStringLiteral("tab"), int(item.type)},
                                 {QStringLiteral("title"), item.title},
                                 {QStringLiteral("iconTitle"), item.iconTitle.value_or(QString())}});
    }
    return items;
}

QVariantList TabBarViewModelOutput::tabScreens() const
{
    QVariantList screens;
    for (const TabBarScreen &entry : tabViews) {
        // A tab whose screen could not be made carries a null screen next to its missing text for
        // QML to show instead.
        screens.append(QVariantMap{{QStringLiteral("tab"), int(entry.tab)},
                                   {QStringLiteral("screen"), QVariant::fromValue<QObject *>(entry.screen.data())},
                                   {QStringLiteral("missingText"), entry.missingText}});
    }
    return screens;
}

TabBarViewModel::TabBarViewModel(TabBarRouterEvents router,
                                 std::unique_ptr<ConnectionStatusManager> connectionStatusManager,
                                 ScreenMaker childCoordinators, Services services, QObject *parent)
    : QObject(parent)
    , m_router(std::move(router))
    , m_connectionStatusManager(std::move(connectionStatusManager))
    , m_childCoordinators(std::move(childCoordinators))
    , m_services(std::move(services))
{
    // The tabs are set before the bindings, so the first setOutput already carries them.
    m_output.tabs = tabItemsOfAllTabs();
    setBindings();
}

TabBarViewModel::~TabBarViewModel() = default;

void TabBarViewModel::setBindings()
{
    Output next = m_output;
    next.autoCheckForUpdatesIsOn = m_services.userDefaults->autoUpdateAppEnable();
    setOutput(next);

    TabBarManager &tabManager = *m_services.tabManager;
    const auto followManager = [this] {
        Output selected = m_output;
        selected.selectedTab = m_services.tabManager->currentTab();
        setOutput(selected);
    };
    // The lambda reads the manager's current tab at delivery time, not the signal's moment, so the
    // queued delivery never applies a stale tab.
    connect(&tabManager, &TabBarManager::currentTabChanged, this, followManager, Qt::QueuedConnection);
    // the manager's current tab, as a subscriber first hears it
    QMetaObject::invokeMethod(this, followManager, Qt::QueuedConnection);
    connect(&tabManager, &TabBarManager::windowActivationRequested, this, &TabBarViewModel::handleWindowActivation,
            Qt::QueuedConnection);
    connect(m_services.userDefaults.get(), &UserDefaultsStorageProtocol::changed, this,
            &TabBarViewModel::applyPreference, Qt::QueuedConnection);

    connect(m_connectionStatusManager.get(), &ConnectionStatusManager::statusBarStateChanged, this,
            [this](const StatusBarState &state) {
                const bool disabled = makesOrSwitchesConnection(state);
                if (disabled != m_isUpdateButtonDisabled) {
                    m_isUpdateButtonDisabled = disabled;
                    emit isUpdateButtonDisabledChanged();
                }
            });
    // Set directly without a signal, since nothing is bound to the constructor's value yet.
    m_isUpdateButtonDisabled = makesOrSwitchesConnection(m_connectionStatusManager->statusBarState());

    // Direct distribution follows the Sparkle service and applies its present info at once; any
    // other build checks the store at most once here.
    if (AppDistributionType::current() == AppDistributionType::direct) {
        connect(m_services.sparkleUpdateService.get(), &SparkleUpdateServiceProtocol::updateInfoChanged, this,
                &TabBarViewModel::applyUpdateInfo);
        applyUpdateInfo(m_services.sparkleUpdateService->updateInfo());
    } else if (m_output.autoCheckForUpdatesIsOn) {
        // one check; a later change of the preference starts none
        startDetached(checkStoreUpdate(), this, "store update check");
    }
}

void TabBarViewModel::applyPreference()
{
    Output next = m_output;
    // Recomputes the offer from the last stored results, so toggling the preference shows or hides
    // the button without a new check.
    applyUpdateOffer(next, m_services.userDefaults->autoUpdateAppEnable(),
                     AppDistributionType::current() == AppDistributionType::direct, m_lastSparkleUpdateInfo,
                     m_lastAppStoreUpdateResult);
    setOutput(next);
}

void TabBarViewModel::applyUpdateInfo(const SparkleUpdateInfo &info)
{
    // Stored so a later preference change can recompute the offer from it.
    m_lastSparkleUpdateInfo = info;
    Output next = m_output;
    applyUpdaterResult(next, info);
    setOutput(next);
}

QCoro::Task<> TabBarViewModel::checkStoreUpdate()
{
    // The pointer reveals whether the view model was destroyed during the await, and the
    // shared_ptr copy keeps the service alive until the check returns.
    QPointer self(this);
    const std::shared_ptr<AppUpdateServiceProtocol> service = m_services.appUpdateService;
    const UpdateCheckResult result = co_await service->checkForUpdates();
    if (!self)
        co_return;
    m_lastAppStoreUpdateResult = result;
    Output next = m_output;
    applyStoreResult(next, result);
    setOutput(next);
}

void TabBarViewModel::handleOnAppear()
{
    // Only the first appearance counts; with the flag now set, setOutput makes the selected tab's
    // screen.
    if (std::exchange(m_appeared, true))
        return;
    setOutput(m_output);
}

void TabBarViewModel::handleFirstFrameShown()
{
    // Deferred by a zero timer so the other screens are made after the frame's handling has
    // returned.
    QTimer::singleShot(0, this, &TabBarViewModel::makeNextScreen);
}

// With tabs A, B, C, D and only A made, one turn makes B and, seeing C and D still missing,
// schedules the next turn; each turn makes exactly one screen.
void TabBarViewModel::makeNextScreen()
{
    const auto made = [this](Tab tab) {
        return std::any_of(m_output.tabViews.cbegin(), m_output.tabViews.cend(),
                           [tab](const TabBarScreen &entry) { return entry.tab == tab; });
    };
    const QList<Tab> &tabs = allTabs();
    const auto next = std::find_if_not(tabs.cbegin(), tabs.cend(), made);
    if (next == tabs.cend())
        return;
    // setOutput updates m_output before the search below, so the tab just made counts as made.
    setOutput(withScreenOf(m_output, *next));
    // a click waiting in the queue comes before the next screen
    if (std::find_if_not(next, tabs.cend(), made) != tabs.cend())
        QTimer::singleShot(0, this, &TabBarViewModel::makeNextScreen);
}

TabBarViewModel::Output TabBarViewModel::withScreenOf(Output next, Tab tab)
{
    // tabViews stay sorted by raw tab value: with entries 0 and 3, tab 2 is inserted before 3, and
    // an existing entry for tab 2 would return the output unchanged.
    const auto at = std::find_if(next.tabViews.begin(), next.tabViews.end(),
                                 [tab](const TabBarScreen &entry) { return int(entry.tab) >= int(tab); });
    if (at != next.tabViews.end() && at->tab == tab)
        return next;
    // the screen lives as long as the tab bar
    QQuickItem *screen = m_childCoordinators ? m_childCoordinators(tab) : nullptr;
    // The QObject parent makes the view model delete the screen with itself.
    if (screen)
        screen->setParent(this);
    next.tabViews.insert(at, screen ? TabBarScreen{tab, screen, {}}
                                    : TabBarScreen{tab, nullptr, QStringLiteral("Tab not found: ") + tabCaseName(tab)});
    return next;
}

void TabBarViewModel::handleDidSelectTab(int rawValue)
{
    const std::optional<Tab> tab = tabFromRawValue(rawValue);
    // Raw values that map to no tab are ignored.
    if (!tab)
        return;
    // the button's own write of the selection, then the shared one
    Output next = m_output;
    next.selectedTab = *tab;
    setOutput(next);
    // The manager's queued change signal comes back to followManager, which usually finds the
    // selection already equal and emits nothing.
    m_services.tabManager->setCurrentTab(*tab);
    startDetached(refreshAccountForTab(m_services.stateService, *tab), this, "account refresh for a picked tab");
}

void TabBarViewModel::handleWindowActivation(Tab tab)
{
    // Nothing happens when the tab is already selected.
    if (m_output.selectedTab == tab)
        return;
    Output next = m_output;
    next.selectedTab = tab;
    setOutput(next);
}

void TabBarViewModel::handleUpdateButtonTapped()
{
    // the button stays until a later result or preference change hides it
    if (AppDistributionType::current() == AppDistributionType::direct) {
        // Clearing the stored info means a later preference change recomputes the offer without
        // it.
        m_lastSparkleUpdateInfo.reset();
        m_services.sparkleUpdateService->installUpdate();
    } else {
        m_lastAppStoreUpdateResult.reset();
        startDetached(m_services.appUpdateService->refreshRemoteConfigAndOpenUpdate(), this, "store update");
    }
}

void TabBarViewModel::setOutput(const Output &next)
{
    // Before the first appearance no screen is made; afterwards the selected tab's screen is made
    // here on demand.
    const Output shown = m_appeared ? withScreenOf(next, next.selectedTab) : next;
    // The comparison keeps repeats, such as the manager echoing a selection, from reaching QML.
    if (shown == m_output)
        return;
    m_output = shown;
    emit outputChanged();
}
