#pragma once

#include <QString>

#include "app/screen/ScreenBuilderProtocol.h"

class AppContext;
class AppearanceSettingsManagerProtocol;
class AutoLaunchControlManager;
class ScreenLoader;

// Makes the settings tab: its services from the container, the appearance and login-item
// managers it is handed, a view model and the router that presents nothing.
class SettingsBuilder final : public ScreenBuilderProtocol<>
{
public:
    static constexpr QLatin1String kView{"scenes/settings/SettingsView.qml"};

    SettingsBuilder(AppContext &appContext, ScreenLoader &loader, AppearanceSettingsManagerProtocol &appearance,
                    AutoLaunchControlManager &autoLaunch);

    // A new screen with a new view model each call, loading the preferences afresh.
    QQuickItem *build() override;

private:
    AppContext &m_appContext;
    ScreenLoader &m_loader;
    AppearanceSettingsManagerProtocol &m_appearance;
    AutoLaunchControlManager &m_autoLaunch;
};
