#pragma once

#include "app/window/AppearanceSettingsManagerProtocol.h"
#include "tests/support/doubles/CallRecorder.h"

// Records the theme and icon placement it is asked to apply, by their raw values.
class RecordingAppearanceManager final : public AppearanceSettingsManagerProtocol, public CallRecorder
{
public:
    RecordingAppearanceManager() = default;
    explicit RecordingAppearanceManager(QStringList &log) : CallRecorder(log, QStringLiteral("appearance.")) {}
    void setupTheme(SettingsEntity::AppTheme theme) override
    {
        record(QStringLiteral("setupTheme ") + SettingsEntity::rawValue(theme));
    }
    void setupIconPlacement(SettingsEntity::AppIconLocation location) override
    {
        record(QStringLiteral("setupIconPlacement ") + SettingsEntity::rawValue(location));
    }
};
