#pragma once

namespace SettingsEntity {
enum class AppTheme { system, light, dark };
enum class AppIconLocation { both, menuBarOnly, dockOnly };
} // namespace SettingsEntity

// Applies the theme and the icon placement; the menu bar provides it.
class AppearanceSettingsManagerProtocol
{
public:
    virtual ~AppearanceSettingsManagerProtocol() = default;
    virtual void setupTheme(SettingsEntity::AppTheme theme) = 0;
    virtual void setupIconPlacement(SettingsEntity::AppIconLocation location) = 0;
};
