#pragma once

#include <QObject>
#include <QPoint>
#include <QString>
#include <memory>

#include "app/window/Tab.h"

class Clock;
class PopoverViewModelProtocol;
class PopoverWindow;
class ScreenLoader;
class StatusBarPanelWiring;
class StatusBarTabs;
class StatusItemProtocol;
class SystemColorSchemeProtocol;
class TabBarManager;
class TaskbarPresenceProtocol;
class VPNConnectionState;
class VPNStateServiceProtocol;

// Owns the tray icon's behaviour and the popover under it: the icon follows the connection
// state (in the desktop's light or dark form, as trays do not tint), a click opens or closes the
// popover, and the popover is built once around its own map view model, which its view owns.
class StatusBarManager : public QObject
{
    Q_OBJECT
public:
    struct Parts
    {
        ScreenLoader &loader;
        TabBarManager &tabBarManager;
        SystemColorSchemeProtocol &systemColorScheme;
        TaskbarPresenceProtocol &taskbarPresence;
        Clock &clock;
        // the view file of the connection panel over the view model's panel, handed in by the shell;
        // none shows no panel
        QString panelView = {};
    };

    // `statusItem` is not owned and outlives the manager.
    StatusBarManager(std::unique_ptr<PopoverViewModelProtocol> viewModel, StatusItemProtocol &statusItem,
                     Parts parts, QObject *parent = nullptr);
    ~StatusBarManager() override;

    StatusItemProtocol &statusItem() const { return m_statusItem; }
    // Null when the popover's view could not be made.
    PopoverWindow *popover() const { return m_popover.get(); }

    // Opens the popover, or closes it when it is shown.
    void statusItemClicked(QPoint pointer);
    // The popover's background and the icon's form after a theme change.
    void updateAppearance();

private:
    void setupStatusItem(std::unique_ptr<PopoverViewModelProtocol> viewModel);
    void setupPopover(std::unique_ptr<PopoverViewModelProtocol> viewModel);
    void setupStateObserver();
    void showIcon(const VPNConnectionState &state);
    void selectTab(Tab tab);

    // the container's, so the icon follows it even without a popover
    VPNStateServiceProtocol &m_vpnState;
    // the popover view's; null when the view could not be made
    PopoverViewModelProtocol *m_viewModel = nullptr;
    StatusItemProtocol &m_statusItem;
    Parts m_parts;
    std::unique_ptr<StatusBarPanelWiring> m_panelWiring;
    std::unique_ptr<StatusBarTabs> m_tabs;
    std::unique_ptr<PopoverWindow> m_popover;
};
