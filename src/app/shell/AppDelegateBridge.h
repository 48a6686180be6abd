#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>
#include <chrono>
#include <optional>

#include "app/window/AppearanceSettingsManagerProtocol.h"

class Clock;
class MenuBarProtocol;
class RemoteNotificationRegistrarProtocol;
class SystemSleepMonitorProtocol;

// Turns each life-cycle event of the application into its fixed sequence of calls on the core
// services, which it resolves from the current container when it needs them.
class AppDelegateBridge : public QObject
{
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kStatusBarDelay{300};

    // Follows becoming active, waking from sleep and the push-token layer from now on.
    AppDelegateBridge(Clock &clock, SystemSleepMonitorProtocol &sleepMonitor,
                      RemoteNotificationRegistrarProtocol &notificationRegistrar, QObject *parent = nullptr);

    // The menu bar's parts, once it exists; until then their steps do nothing.
    void setMenuBar(MenuBarProtocol *menuBar) { m_menuBar = menuBar; }
    void setAppearanceSettingsManager(AppearanceSettingsManagerProtocol *manager) { m_appearance = manager; }

    // Activations that arrive earlier wait for it.
    void applicationDidFinishLaunching();
    void handleApplicationDidBecomeActive();
    void handleSystemDidWake();
    // The application opened again without URLs; false when a main window was brought back.
    bool applicationShouldHandleReopen();
    void applicationOpenUrls(QList<QUrl> urls);
    void applicationWillTerminate();
    void didRegisterForRemoteNotifications(const QByteArray &deviceToken);
    void didFailToRegisterForRemoteNotifications(const QString &error);
    void setupAppAppearance();

private:
    void setupStatusBar();

    Clock &m_clock;
    MenuBarProtocol *m_menuBar = nullptr;
    AppearanceSettingsManagerProtocol *m_appearance = nullptr;
    bool m_launched = false;
    bool m_activationPending = false;
};
