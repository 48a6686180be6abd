/*
 * Drives the tray icon and its popover. The constructor wires the item's clicks and loads
 * MenuStatusBarView.qml with the view model, its router, the panel wiring and the tabs, then wraps
 * the view in a PopoverWindow. The icon image is chosen from the VPN state and the desktop's dark
 * preference. State and colour-scheme changes are queued, so their work runs on a later turn.
 */
#include "app/menubar/StatusBarManager.h"

#include <QQuickItem>

#include "app/connection/ConnectionStatusManager.h"
#include "app/connection/PopoverViewModelProtocol.h"
#include "app/menubar/PopoverWindow.h"
#include "app/menubar/StatusBarPanelWiring.h"
#include "app/menubar/StatusBarTabs.h"
#include "app/menubar/StatusItemProtocol.h"
#include "app/screen/ScreenLoader.h"
#include "app/window/TabBarManager.h"
#include "core/diagnostics/VPNDebugLogger.h"
#include "core/vpn/VPNStateServiceProtocol.h"
#include "platform/appearance/SystemColorScheme.h"
#include "resources/assets/AssetCatalog.h"
#include "resources/assets/Palette.h"

StatusBarManager::StatusBarManager(std::unique_ptr<PopoverViewModelProtocol> viewModel, StatusItemProtocol &statusItem,
                                   Parts parts, QObject *parent)
    : QObject(parent)
    , m_vpnState(viewModel->vpnStateService())
    , m_statusItem(statusItem)
    , m_parts(parts)
{
    setupStatusItem(std::move(viewModel));
    connect(&m_parts.systemColorScheme, &SystemColorSchemeProtocol::prefersDarkChanged, this,
            [this] { QMetaObject::invokeMethod(this, &StatusBarManager::updateAppearance, Qt::QueuedConnection); });
    // The icon is redrawn here only if the item already has an image. The first icon comes from
    // the queued state check.
    updateAppearance();
}

StatusBarManager::~StatusBarManager() = default;

void StatusBarManager::setupStatusItem(std::unique_ptr<PopoverViewModelProtocol> viewModel)
{
    // a tray host that starts later still docks the icon: go on without one
    if (!m_statusItem.isHostAvailable())
        VPNDebugLogger::shared().logStatusBarNotShowed();
    connect(&m_statusItem, &StatusItemProtocol::clicked, this, &StatusBarManager::statusItemClicked);
    setupPopover(std::move(viewModel));
    setupStateObserver();
}

void StatusBarManager::setupPopover(std::unique_ptr<PopoverViewModelProtocol> viewModel)
{
    // Kept as a reference because the unique_ptr itself is handed to the loader below.
    PopoverViewModelProtocol &shown = *viewModel;
    m_panelWiring = std::make_unique<StatusBarPanelWiring>(shown);
    m_tabs = std::make_unique<StatusBarTabs>(m_parts.tabBarManager, [this](Tab tab) { selectTab(tab); });
    std::unique_ptr<RouterModifierProtocol> router = shown.makeRouter();
    const QUrl panelView = m_parts.panelView.isEmpty() ? QUrl() : ScreenLoader::viewUrl(m_parts.panelView);
    QQuickItem *view = m_parts.loader.load(QStringLiteral("menubar/MenuStatusBarView.qml"), std::move(viewModel),
                                           std::move(router),
                                           ViewProperties()
                                               .with(QStringLiteral("connectionStatus"), &shown.connectionStatusManager())
                                               .with(QStringLiteral("panel"), m_panelWiring.get())
                                               .with(QStringLiteral("tabs"), m_tabs.get())
                                               .with(QStringLiteral("panelView"), panelView));
    if (!view)
        return;  // logged by the loader; clicks then do nothing
    // m_viewModel and m_popover are set only when loading succeeds, so the popover check in
    // statusItemClicked also guards m_viewModel.
    m_viewModel = &shown;
    m_popover = std::make_unique<PopoverWindow>(m_parts.clock, m_parts.taskbarPresence);
    m_popover->setContent(view);
    connect(m_popover.get(), &PopoverWindow::closedByFocusLoss, this,
            [] { VPNDebugLogger::shared().logCloseMenuStatusBar(); });
}

// The tab strip's own pick already asked for the window; the popover asks once more, as its
// callback always has.
void StatusBarManager::selectTab(Tab tab)
{
    m_parts.tabBarManager.activateMainWindowWithTab(tab);
}

void StatusBarManager::setupStateObserver()
{
    // The first icon is drawn a turn later, after construction has finished.
    QMetaObject::invokeMethod(this, [this] { showIcon(m_vpnState.connectionState()); }, Qt::QueuedConnection);
    connect(&m_vpnState, &VPNStateServiceProtocol::connectionStateChanged, this, [this](const VPNConnectionState &state) {
        // The state is captured by value, so the queued call draws the state as it was emitted.
        QMetaObject::invokeMethod(this, [this, state] { showIcon(state); }, Qt::QueuedConnection);
    });
}

void StatusBarManager::showIcon(const VPNConnectionState &state)
{
    // Connected and paused show the filled icon; every other state shows the empty one.
    const bool filled =
        state.kind() == VPNConnectionState::Case::connected || state.kind() == VPNConnectionState::Case::paused;
    // The tray icon follows the desktop's preference, not the application's theme.
    const Appearance tray = m_parts.systemColorScheme.prefersDark() ? Appearance::dark : Appearance::light;
    const ImageResource &icon = filled ? AssetNames::menuAppIcon() : AssetNames::emptyTreyIcon();
    m_statusItem.setImage(icon.bundle->imagePath(icon.name, tray));
}

void StatusBarManager::statusItemClicked(QPoint pointer)
{
    if (!m_popover)
        return;
    if (m_popover->isShown()) {
        VPNDebugLogger::shared().logCloseMenuStatusBar();
        m_popover->close();
        return;
    }
    if (m_popover->isClosingClick())
        return;  // its press took the focus away and closed the popover already
    // An alert left from before is cleared each time the popover opens.
    m_viewModel->clearAlert();
    VPNDebugLogger::shared().logOpenMenuStatusBar();
    m_popover->show(m_statusItem.geometry(), pointer);
}

void StatusBarManager::updateAppearance()
{
    // An empty image means no showIcon has run yet, so the queued first call draws it.
    if (!m_statusItem.image().isEmpty())
        showIcon(m_vpnState.connectionState());
    // The popover window's colour follows the palette's background.
    if (m_popover)
        m_popover->window().setColor(Palette::application().color(AssetNames::background()));
}
