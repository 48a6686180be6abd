#pragma once

#include <QObject>
#include <QString>
#include <array>
#include <optional>

// Each vocabulary is a small class around its enumeration: `AppearanceOption::dark` reads as a case,
// converts to the enumeration for `switch`, and carries the case's raw value and texts.

// The window appearance; stored as its raw value.
class AppearanceOption
{
    Q_GADGET
public:
    enum Value { system = 0, light = 1, dark = 2 };
    Q_ENUM(Value)

    constexpr AppearanceOption(Value value) : m_value(value) {}  // implicit: a case is an option
    constexpr operator Value() const { return m_value; }

    static std::optional<AppearanceOption> fromRawValue(qint64 rawValue);
    // The case whose title equals the text with its first letter capitalised; system when none does.
    static AppearanceOption fromText(const QString &text);
    static constexpr std::array<AppearanceOption, 3> allCases() { return {system, light, dark}; }

    constexpr int rawValue() const { return m_value; }
    QString title() const;

private:
    Value m_value;
};

// When the tunnel comes up by itself; stored as its raw value.
class AutoConnectOption
{
    Q_GADGET
public:
    enum Value { off = 0, onWiFi = 1, onCellular = 2, always = 3 };
    Q_ENUM(Value)

    constexpr AutoConnectOption(Value value) : m_value(value) {}  // implicit: a case is an option
    constexpr operator Value() const { return m_value; }

    static std::optional<AutoConnectOption> fromRawValue(qint64 rawValue);
    static constexpr std::array<AutoConnectOption, 4> allCases() { return {off, onWiFi, onCellular, always}; }

    constexpr int rawValue() const { return m_value; }
    QString title() const;

private:
    Value m_value;
};

// A pause length; the raw value is the length in seconds.
class PauseMode
{
    Q_GADGET
public:
    enum Value { fiveMinutes = 300, fifteenMinutes = 900, thirtyMinutes = 1800, oneHour = 3600, twentyFourHours = 86400 };
    Q_ENUM(Value)

    constexpr PauseMode(Value value) : m_value(value) {}  // implicit: a case is a mode
    constexpr operator Value() const { return m_value; }

    static std::optional<PauseMode> fromRawValue(qint64 seconds);
    // In the order of the pause menu.
    static constexpr std::array<PauseMode, 5> allCases()
    {
        return {fiveMinutes, fifteenMinutes, thirtyMinutes, oneHour, twentyFourHours};
    }

    constexpr int rawValue() const { return m_value; }
    QString displayName() const;

private:
    Value m_value;
};
