#pragma once

#include "app/window/SettingsEntity.h"

// Applies the theme and the icon placement; the menu bar provides it.
class AppearanceSettingsManagerProtocol
{
public:
    virtual ~AppearanceSettingsManagerProtocol() = default;
    virtual void setupTheme(SettingsEntity::AppTheme theme) = 0;
    virtual void setupIconPlacement(SettingsEntity::AppIconLocation location) = 0;
};
