/*
 * Turns the stored theme and icon placement into application state: the palette's light or dark
 * appearance, the activation policy and the tray icon's visibility. The status bar manager is
 * reached only while one is registered. A change in the desktop's preference re-applies the theme
 * while it is "system".
 */
#include "app/menubar/AppearanceSettingsManager.h"


#include "app/menubar/StatusBarManager.h"
#include "app/menubar/StatusItemProtocol.h"
#include "platform/appearance/SystemColorScheme.h"
#include "platform/placement/ActivationPolicy.h"
#include "resources/assets/Palette.h"

using namespace SettingsEntity;

AppearanceSettingsManager::AppearanceSettingsManager(SystemColorSchemeProtocol &systemColorScheme,
                                                     ActivationPolicyProtocol &activationPolicy, Palette &palette,
                                                     QObject *parent)
    : QObject(parent), m_systemColorScheme(systemColorScheme), m_activationPolicy(activationPolicy), m_palette(palette)
{
    connect(&m_systemColorScheme, &SystemColorSchemeProtocol::prefersDarkChanged, this, [this] {
        if (m_theme == AppTheme::system)
            applyTheme();
    });
}

void AppearanceSettingsManager::setupTheme(AppTheme theme)
{
    // Queued, so m_theme changes only on a later turn, and a desktop change arriving before then
    // still applies the old theme.
    QMetaObject::invokeMethod(
        this,
        [this, theme] {
            m_theme = theme;
            applyTheme();
        },
        Qt::QueuedConnection);
}

void AppearanceSettingsManager::applyTheme()
{
    // Example: "system" with a desktop that prefers dark gives dark; "light" gives light whatever
    // the desktop says.
    const bool dark = m_theme == AppTheme::dark || (m_theme == AppTheme::system && m_systemColorScheme.prefersDark());
    m_palette.setAppearance(dark ? Appearance::dark : Appearance::light);
    if (m_statusBarManager)
        m_statusBarManager->updateAppearance();
}

void AppearanceSettingsManager::setupIconPlacement(AppIconLocation location)
{
    QMetaObject::invokeMethod(
        this,
        [this, location] {
            // menuBarOnly gives the accessory policy and any other placement the regular one.
            // Separately, only dockOnly hides the tray icon.
            m_activationPolicy.setActivationPolicy(location == AppIconLocation::menuBarOnly ? ActivationPolicy::accessory
                                                                                            : ActivationPolicy::regular);
            if (m_statusBarManager)
                m_statusBarManager->statusItem().setVisible(location != AppIconLocation::dockOnly);
        },
        Qt::QueuedConnection);
}
