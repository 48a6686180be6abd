/*
 * Sets up the tray side once: the status item from its factory, a StatusBarManager over a fresh
 * popover view model, the stored icon placement and the tab-driven window activation. The manager
 * is registered with the appearance manager, whose queued work checks for it at run time. The
 * destructor unregisters it, so that work never reaches a destroyed manager.
 */
#include "app/menubar/MenuBar.h"

#include "app/connection/PopoverViewModelProtocol.h"
#include "app/menubar/AppearanceSettingsManager.h"
#include "app/menubar/StatusBarManager.h"
#include "app/menubar/StatusItemProtocol.h"
#include "app/menubar/WindowActivation.h"
#include "app/window/SettingsEntity.h"
#include "app/window/TabBarManager.h"
#include "core/container/AppContext.h"
#include "core/settings/UserDefaultsStorageProtocol.h"

MenuBar::MenuBar(AppContext &appContext, QQmlEngine &engine, AppearanceSettingsManager &appearance, Layers layers,
                 StatusItemFactory makeStatusItem, ViewModelFactory makeViewModel, QString panelView,
                 QObject *parent)
    : QObject(parent)
    , m_appContext(appContext)
    , m_loader(engine)
    , m_appearance(appearance)
    , m_layers(layers)
    , m_makeStatusItem(std::move(makeStatusItem))
    , m_makeViewModel(std::move(makeViewModel))
    , m_panelView(std::move(panelView))
{
}

MenuBar::~MenuBar()
{
    m_appearance.setStatusBarManager(nullptr);
}

void MenuBar::setupStatusBar()
{
    if (m_statusBarManager)
        return;
    // If the factory gives no item, nothing else is made, and the next call asks the factory
    // again.
    if (!m_statusItem)
        m_statusItem = m_makeStatusItem();
    if (!m_statusItem)
        return;
    const std::shared_ptr<TabBarManager> tabBarManager = m_appContext.resolve<TabBarManager>();
    m_statusBarManager = std::make_unique<StatusBarManager>(
        m_makeViewModel(), *m_statusItem,
        StatusBarManager::Parts{m_loader, *tabBarManager, m_layers.systemColorScheme, m_layers.taskbarPresence,
                                m_layers.clock, m_panelView});
    m_appearance.setStatusBarManager(m_statusBarManager.get());
    // the item starts shown: a stored "dockOnly" hides it now rather than at the next set-up
    m_appearance.setupIconPlacement(
        SettingsEntity::iconLocation(m_appContext.resolve<UserDefaultsStorageProtocol>()->iconPlacement()));
    setupWindowActivationBinding();
}

void MenuBar::setupWindowActivationBinding()
{
    const std::shared_ptr<TabBarManager> tabBarManager = m_appContext.resolve<TabBarManager>();
    // The callback lets a window activation refresh the tray icon and the popover colour.
    m_windowActivation = std::make_unique<WindowActivation>(*tabBarManager, m_layers.activationPolicy, [this] {
        if (m_statusBarManager)
            m_statusBarManager->updateAppearance();
    });
    // the manager sends each tab a turn after it was asked for
    connect(tabBarManager.get(), &TabBarManager::windowActivationRequested, m_windowActivation.get(),
            &WindowActivation::handleWindowActivation);
}

bool MenuBar::isStatusItemShown() const
{
    // m_statusItem is dereferenced only after the manager check, and a manager exists only when an
    // item was made.
    return m_statusBarManager && m_statusItem->isVisible() && m_statusItem->isHostAvailable();
}
