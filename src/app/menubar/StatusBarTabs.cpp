/*
 * Lists the popover's tab shortcuts for the view and turns a picked raw tab value into a request
 * for the main window on that tab.
 */
#include "app/menubar/StatusBarTabs.h"

#include <QVariantMap>

#include "app/connection/NotificationBus.h"
#include "app/window/TabBarManager.h"

StatusBarTabs::StatusBarTabs(TabBarManager &tabBarManager, std::function<void(Tab)> onTabSelected, QObject *parent)
    : QObject(parent), m_tabBarManager(tabBarManager), m_onTabSelected(std::move(onTabSelected))
{
}

QVariantList StatusBarTabs::items() const
{
    QVariantList items;
    for (const Tab tab : allTabs()) {
        items.append(QVariantMap{{QStringLiteral("tab"), int(tab)},
                                 {QStringLiteral("symbol"), tabIconName(tab)}});
    }
    return items;
}

void StatusBarTabs::handleTabSelection(int tab)
{
    const std::optional<Tab> picked = tabFromRawValue(tab);
    // An unknown raw value stops here, before the popover is closed, so a bad pick leaves
    // everything as it was.
    if (!picked)
        return;
    NotificationBus::shared().post(NotificationBus::closeStatusBarPopover);
    m_tabBarManager.activateMainWindowWithTab(*picked);
    m_onTabSelected(*picked);
}
