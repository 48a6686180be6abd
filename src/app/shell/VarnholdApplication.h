#pragma once

#include <QQmlEngine>
#include <functional>
#include <memory>

#include "app/menubar/AppearanceSettingsManager.h"
#include "app/menubar/MenuBar.h"
#include "app/shell/MacOSVpnApp.h"
#include "core/container/AppContext.h"
#include "core/container/PlatformLayers.h"
#include "platform/appearance/SystemColorScheme.h"
#include "platform/placement/X11TaskbarPresence.h"
#include "platform/power/LogindSleepMonitor.h"

class Clock;
class SingleInstance;
class StatusItemProtocol;

// The client of one process, as the executable starts it and the journeys drive it: the container
// over the platform layers, the QML engine, the tray icon with its popover and the shell with its
// main window. Parts are made in order and torn down in reverse.
class VarnholdApplication
{
public:
    struct Desktop
    {
        Clock &clock;
        MenuBar::StatusItemFactory makeStatusItem;
    };

    VarnholdApplication(PlatformLayers layers, Desktop desktop);
    ~VarnholdApplication();

    // The launch sequence; the main window is on screen after it, drawn with the renderer this
    // process chose.
    void launch();
    // Later launches hand their URLs (sign-in callbacks) or a reopen over `instance`.
    void takeLaunchesFrom(SingleInstance &instance);

    AppContext &context() { return *m_context; }
    QQmlEngine &engine() { return m_engine; }
    MacOSVpnApp &shell() { return m_shell; }
    MenuBar &menuBar() { return m_menuBar; }

private:
    QQmlEngine m_engine;
    // the first frame's views compile on the engine's loading thread while the container is made
    std::unique_ptr<ScreenLoader> m_firstFrameViews;
    // the core's and the shell's services, registered before anything resolves them
    std::unique_ptr<AppContext> m_context;
    PortalColorScheme m_colorScheme;
    X11TaskbarPresence m_taskbarPresence;
    WindowActivationPolicy m_activationPolicy;
    AppearanceSettingsManager m_appearance;
    MenuBar m_menuBar;
    LogindSleepMonitor m_sleepMonitor;
    MacOSVpnApp m_shell;
};
