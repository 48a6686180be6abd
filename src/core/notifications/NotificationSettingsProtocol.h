#pragma once

#include <QString>
#include <optional>

// The settings-store properties the notification services write ("deviceToken",
// "isNotificationsEnabled"); the settings store implements them under the same names.
class NotificationSettingsProtocol
{
public:
    virtual ~NotificationSettingsProtocol() = default;
    virtual void setDeviceToken(const std::optional<QString> &deviceToken) = 0;
    virtual bool isNotificationsEnabled() const = 0;
    virtual void setNotificationsEnabled(bool isEnabled) = 0;
};
