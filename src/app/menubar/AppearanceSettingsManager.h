#pragma once

#include <QObject>

#include "app/window/AppearanceSettingsManagerProtocol.h"

class ActivationPolicyProtocol;
class Palette;
class StatusBarManager;
class SystemColorSchemeProtocol;

// Applies the theme and the icon placement to the whole application. Each call does its work
// on a later turn of the event loop, in the order the calls were made; nothing is stored.
class AppearanceSettingsManager final : public QObject, public AppearanceSettingsManagerProtocol
{
    Q_OBJECT
public:
    AppearanceSettingsManager(SystemColorSchemeProtocol &systemColorScheme, ActivationPolicyProtocol &activationPolicy,
                              Palette &palette, QObject *parent = nullptr);

    // "system" follows the desktop's preference from then on; the palette and the popover follow.
    void setupTheme(SettingsEntity::AppTheme theme) override;
    // The policy first; then the tray icon is shown, or hidden for "dockOnly", once there is one.
    void setupIconPlacement(SettingsEntity::AppIconLocation location) override;

    // Set by the menu bar's set-up; not owned. Theme and placement changes reach it from then on.
    void setStatusBarManager(StatusBarManager *statusBarManager) { m_statusBarManager = statusBarManager; }

private:
    void applyTheme();

    SystemColorSchemeProtocol &m_systemColorScheme;
    ActivationPolicyProtocol &m_activationPolicy;
    Palette &m_palette;
    SettingsEntity::AppTheme m_theme = SettingsEntity::AppTheme::system;
    StatusBarManager *m_statusBarManager = nullptr;
};
