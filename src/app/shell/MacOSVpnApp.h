#pragma once

#include <QObject>
#include <memory>

#include "app/scenes/map/MapBuilder.h"
#include "app/scenes/profile/ProfileBuilder.h"
#include "app/scenes/settings/SettingsBuilder.h"
#include "app/scenes/statistics/StatisticsBuilder.h"
#include "app/scenes/support/ContactUsBuilder.h"
#include "app/scenes/testtools/GatewaySelectorBuilder.h"
#include "app/scenes/testtools/TokenDebugBuilder.h"
#include "app/screen/ScreenLoader.h"
#include "app/shell/AppDelegateBridge.h"
#include "app/shell/AppManager.h"
#include "app/shell/MainWindowSetup.h"
#include "app/shell/MenuBarAfterFirstFrame.h"
#include "app/shell/RootBuilder.h"

class AppContext;
class AppearanceSettingsManagerProtocol;
class Clock;
class MenuBarProtocol;
class QQmlEngine;
class QQuickWindow;
class RemoteNotificationRegistrarProtocol;
class SystemSleepMonitorProtocol;
struct InstanceMessage;

// The application: over a container holding the core services it adds the shell's own, makes
// the screen builders and publishes the container as current, then owns the one main window.
class MacOSVpnApp : public QObject
{
    Q_OBJECT
public:
    static constexpr int kWindowWidth = 768;
    static constexpr int kWindowHeight = 689;

    // `appearance` applies the theme and the icon placement, at start-up and from the settings tab.
    MacOSVpnApp(AppContext &appContext, QQmlEngine &engine, Clock &clock, SystemSleepMonitorProtocol &sleepMonitor,
                RemoteNotificationRegistrarProtocol &notificationRegistrar, AppearanceSettingsManagerProtocol &appearance,
                QObject *parent = nullptr);
    ~MacOSVpnApp() override;

    AppDelegateBridge &appDelegate() { return m_appDelegate; }
    // Made at its first use.
    AppManager &appManager();
    // The token tool's sheet, for the popover's map as for the window's.
    SheetBuilderProtocol &tokenDebugBuilder() { return m_tokenDebugBuilder; }
    // The menu bar, once it exists: its status item decides what closing the window does.
    void setMenuBar(MenuBarProtocol *menuBar);

    // The views the main window's first frame shows, to be compiled ahead, and every module they
    // and the types they use import.
    static QStringList firstFrameViews();
    static QStringList firstFrameModules();

    // The launch sequence, then the main window on screen.
    void launch();
    // A later launch of the application: reopen without URLs, else sign-in callbacks.
    void handleInstanceMessage(const InstanceMessage &message);
    QQuickWindow *window() const { return m_window.get(); }

private:
    void openWindow();
    void contentAppeared();

    AppContext &m_appContext;
    Clock &m_clock;
    AppDelegateBridge m_appDelegate;
    MenuBarProtocol *m_menuBar = nullptr;
    MenuBarAfterFirstFrame m_menuBarAfterFirstFrame;
    std::unique_ptr<AppManager> m_appManager;
    ScreenLoader m_loader;
    // the screens that screens present, before the builders that present them
    ContactUsBuilder m_contactUsBuilder;
    TokenDebugBuilder m_tokenDebugBuilder;
    GatewaySelectorBuilder m_gatewaySelectorBuilder;
    MapBuilder m_mapBuilder;
    StatisticsBuilder m_statisticsBuilder;
    ProfileBuilder m_profileBuilder;
    SettingsBuilder m_settingsBuilder;
    RootBuilder m_rootBuilder;
    MainWindowSetup m_windowSetup;
    std::unique_ptr<QQuickWindow> m_window;
};
