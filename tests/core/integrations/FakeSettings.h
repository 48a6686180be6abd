/*
 * Implements four settings protocols over plain fields: setters write them and getters read them,
 * so tests can preset values and inspect what services wrote. Appearance is kept as a raw integer
 * converted through AppearanceOption.
 */
#pragma once

#include <QString>
#include <optional>

#include "appearance/AppearanceService.h"
#include "notifications/NotificationSettingsProtocol.h"
#include "shortcuts/ShortcutConnectionProtocol.h"
#include "update/AppUpdateService.h"

// The settings-store properties these services use, held in memory.
class FakeSettings final : public NotificationSettingsProtocol,
                           public ShortcutSettingsProtocol,
                           public UpdateSettingsProtocol,
                           public AppearanceSettingsProtocol
{
public:
    void setDeviceToken(const std::optional<QString> &token) override { deviceToken = token; }
    bool isNotificationsEnabled() const override { return notificationsEnabled; }
    void setNotificationsEnabled(bool isEnabled) override { notificationsEnabled = isEnabled; }
    void setSiriQuickConnectShortcut(bool isSet) override { siriQuickConnectShortcut = isSet; }
    void setSiriDisconnectShortcut(bool isSet) override { siriDisconnectShortcut = isSet; }
    bool autoUpdateAppEnable() const override { return autoUpdate; }
    // The store's reading of the raw integer: 1 light, 2 dark, anything else system.
    AppearanceOption appearance() const override
    {
        return AppearanceOption::fromRawValue(appearanceRaw).value_or(AppearanceOption::system);
    }
    void setAppearance(AppearanceOption option) override { appearanceRaw = option.rawValue(); }

    std::optional<QString> deviceToken;
    bool notificationsEnabled = false;
    // Stay nullopt until a service sets them, which tells "never set" apart from false.
    std::optional<bool> siriQuickConnectShortcut;
    std::optional<bool> siriDisconnectShortcut;
    // Only a getter exists here, so tests set this field directly.
    bool autoUpdate = false;
    // 0 reads back as system.
    qint64 appearanceRaw = 0;
};
