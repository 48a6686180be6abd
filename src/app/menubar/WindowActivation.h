#pragma once

#include <QObject>
#include <functional>

#include "app/window/Tab.h"

class ActivationPolicyProtocol;
class TabBarManager;

// Brings the main window to the front on a tab picked in the popover: sets the tab, makes the
// application visible and active, raises the main window, then lets the popover follow the theme.
class WindowActivation : public QObject
{
    Q_OBJECT
public:
    WindowActivation(TabBarManager &tabBarManager, ActivationPolicyProtocol &activationPolicy,
                     std::function<void()> updateAppearance, QObject *parent = nullptr);

    void handleWindowActivation(Tab tab);

private:
    void forceActivateApplication();
    // The first of three passes that finds a window raises it.
    void handleMainWindow();

    TabBarManager &m_tabBarManager;
    ActivationPolicyProtocol &m_activationPolicy;
    std::function<void()> m_updateAppearance;
};
