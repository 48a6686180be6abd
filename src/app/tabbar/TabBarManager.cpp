/*
 * Holds the shared current tab and turns requests to show the main window on a tab into a queued
 * signal. Each request also starts a detached account refresh that depends on the tab.
 */
#include "app/tabbar/TabBarManager.h"

#include "core/account/StateServiceProtocol.h"
#include "core/async/StartDetached.h"

namespace {
// Keeps the service alive for the refresh, which nobody awaits.
QCoro::Task<> refreshForTab(std::shared_ptr<StateServiceProtocol> service, Tab tab)
{
    // The profile tab gets a full state refresh; every other tab only gets the throttled public-IP
    // refresh.
    if (tab == Tab::profile)
        co_await service->refreshState();
    else
        co_await service->refreshMyIPThrottledForTabNavigation();
}
} // namespace

TabBarManager::TabBarManager(std::shared_ptr<StateServiceProtocol> stateService, QObject *parent)
    : QObject(parent)
    , m_stateService(std::move(stateService))
{
}

void TabBarManager::setCurrentTab(Tab tab)
{
    // The signal is emitted even when the tab is unchanged, so listeners must tolerate repeats.
    m_currentTab = tab;
    emit currentTabChanged();
}

void TabBarManager::setCurrentTabValue(int rawValue)
{
    // Raw values that map to no tab are ignored.
    if (const auto tab = tabFromRawValue(rawValue))
        setCurrentTab(*tab);
}

void TabBarManager::activateMainWindowWithTab(Tab tab)
{
    // The shared_ptr is copied into the coroutine, so the service stays alive until the refresh
    // ends even though nobody awaits it.
    startDetached(refreshForTab(m_stateService, tab), this, "account refresh for a tab");
    // Queued, so listeners hear the request only after the current call has returned to the event
    // loop.
    QMetaObject::invokeMethod(this, [this, tab] { emit windowActivationRequested(tab); }, Qt::QueuedConnection);
}
