#pragma once

#include <QString>
#include <array>
#include <optional>

#include "platform/pathmonitor/NetworkPath.h"

// The kind of network the device is on.
class NetworkType
{
public:
    enum Value { wifi, cellular, ethernet, loopback, unknown };

    constexpr NetworkType(Value value) : m_value(value) {}  // implicit: a case is a type
    constexpr operator Value() const { return m_value; }

    // The first kind the path uses, in the order wifi, cellular, ethernet, loopback.
    static NetworkType fromNWPath(const NWPath &path);
    static constexpr std::array<NetworkType, 5> allCases() { return {wifi, cellular, ethernet, loopback, unknown}; }

    QString displayName() const;
    bool isConnected() const { return m_value != unknown; }

private:
    Value m_value;
};

enum class NotificationAuthorizationStatus { notDetermined, denied, authorized };

// The two voice shortcuts.
class VPNShortcutType
{
public:
    enum Value { quickConnect, disconnect };

    constexpr VPNShortcutType(Value value) : m_value(value) {}  // implicit: a case is a type
    constexpr operator Value() const { return m_value; }

    // Exact and case-sensitive.
    static std::optional<VPNShortcutType> fromRawValue(const QString &rawValue);

    QString rawValue() const;
    QString title() const;
    QString activityIdentifier() const;
    QString activityTitle() const;
    QString suggestedPhrase() const;
    QString heySiri() const;
    QString choosePhrase() const;

private:
    Value m_value;
};

// The kinds of push message, by the text of their "type" field.
class PushNotificationType
{
public:
    enum Value { vpnResume };

    constexpr PushNotificationType(Value value) : m_value(value) {}  // implicit: a case is a type
    constexpr operator Value() const { return m_value; }

    static constexpr const char *pushNotificationTypeKey = "type";
    static std::optional<PushNotificationType> fromRawValue(const QString &rawValue);
    QString rawValue() const;

private:
    Value m_value;
};

// How this build is distributed: its own updater (direct) or the platform store's page.
class AppDistributionType
{
public:
    enum Value { appStore, direct };

    constexpr AppDistributionType(Value value) : m_value(value) {}  // implicit: a case is a type
    constexpr operator Value() const { return m_value; }

    // direct for these builds unless replaced (tests of either build).
    static AppDistributionType current();
    static void setCurrent(std::optional<AppDistributionType> replacement);

private:
    Value m_value;
};
