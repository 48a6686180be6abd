/*
 * Holds the current tab and relays requests to show the main window on a tab. Each request first
 * starts a detached refresh that shares ownership of the account-state service.
 */
#include "app/window/TabBarManager.h"

#include "app/window/TabRefresh.h"
#include "core/account/StateServiceProtocol.h"
#include "foundation/async/StartDetached.h"

TabBarManager::TabBarManager(std::shared_ptr<StateServiceProtocol> stateService, QObject *parent)
    : QObject(parent)
    , m_stateService(std::move(stateService))
{
}

void TabBarManager::setCurrentTab(Tab tab)
{
    m_currentTab = tab;
    emit currentTabChanged();
}

void TabBarManager::activateMainWindowWithTab(Tab tab)
{
    startDetached(refreshAccountForTab(m_stateService, tab), this, "account refresh for a tab");
    QMetaObject::invokeMethod(this, [this, tab] { emit windowActivationRequested(tab); }, Qt::QueuedConnection);
}
