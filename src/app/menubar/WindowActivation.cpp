/*
 * Raises the main window on a given tab: the tab is set first, then the application is unhidden
 * and activated, then the main window is raised both at once and again from a queued call, and
 * last the popover's appearance update is queued.
 */
#include "app/menubar/WindowActivation.h"

#include <QGuiApplication>
#include <QWindow>

#include "app/window/ApplicationHiding.h"
#include "app/window/MainWindowRule.h"
#include "app/window/TabBarManager.h"
#include "platform/placement/ActivationPolicy.h"

WindowActivation::WindowActivation(TabBarManager &tabBarManager, ActivationPolicyProtocol &activationPolicy,
                                   std::function<void()> updateAppearance, QObject *parent)
    : QObject(parent)
    , m_tabBarManager(tabBarManager)
    , m_activationPolicy(activationPolicy)
    , m_updateAppearance(std::move(updateAppearance))
{
}

void WindowActivation::handleWindowActivation(Tab tab)
{
    m_tabBarManager.setCurrentTab(tab);
    forceActivateApplication();
    handleMainWindow();
    // Queued, so the appearance update runs only after this call returns and after the raise
    // queued before it.
    QMetaObject::invokeMethod(this, [this] { m_updateAppearance(); }, Qt::QueuedConnection);
}

void WindowActivation::forceActivateApplication()
{
    if (ApplicationHiding::shared().isHidden())
        ApplicationHiding::shared().unhide();
    // an accessory stays one: the window comes forward without joining the taskbar
    if (m_activationPolicy.activationPolicy() == ActivationPolicy::prohibited)
        m_activationPolicy.setActivationPolicy(ActivationPolicy::regular);
    // The main window is looked up only when the queued call runs, so one made or renamed
    // meanwhile is still found; when none is found nothing is raised.
    QMetaObject::invokeMethod(
        this,
        [] {
            if (QWindow *window = MainWindowRule::identified())
                MainWindowRule::bringToFront(*window);
        },
        Qt::QueuedConnection);
}

void WindowActivation::handleMainWindow()
{
    // Windows are searched in the order the application lists them, and each pass takes the first
    // match.
    const QList<QWindow *> windows = QGuiApplication::topLevelWindows();
    const auto first = [&windows](const std::function<bool(const QWindow &)> &matches) -> QWindow * {
        for (QWindow *window : windows) {
            if (matches(*window))
                return window;
        }
        return nullptr;
    };
    const auto identified = [](const QWindow &window) { return window.objectName() == MainWindowRule::kIdentifier; };
    QWindow *window = first([&](const QWindow &w) { return identified(w) && w.isVisible(); });
    if (!window)
        window = first(identified);  // shown again by bringToFront
    if (!window)
        window = first([](const QWindow &w) { return w.title().contains(MainWindowRule::kTitle, Qt::CaseSensitive); });
    if (window)
        MainWindowRule::bringToFront(*window);
}
