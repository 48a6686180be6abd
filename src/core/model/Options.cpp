/*
 * Looks up the settings vocabularies by raw value and renders their localized titles. A raw-value
 * lookup scans allCases in order and gives none for an unknown value. An appearance can also be
 * found by its displayed title, with system as the fallback.
 */
#include "core/model/Options.h"

#include "text/Localized.h"

namespace {
// The case of `all` whose raw value is `rawValue`, or none.
template <typename Option, std::size_t N>
std::optional<Option> caseOfRawValue(const std::array<Option, N> &all, qint64 rawValue)
{
    // Linear scan over at most five cases. The raw values are distinct, so at most one case
    // matches.
    for (const Option option : all) {
        if (option.rawValue() == rawValue)
            return option;
    }
    return std::nullopt;
}

QString capitalisedFirstLetter(const QString &text)
{
    if (text.isEmpty())
        return text;
    // Takes two code units when the text starts with a surrogate pair, so a first letter outside
    // the basic plane is upper-cased whole rather than split.
    const qsizetype first = text.at(0).isHighSurrogate() && text.size() > 1 ? 2 : 1;
    return text.left(first).toUpper() + text.mid(first);
}
} // namespace

std::optional<AppearanceOption> AppearanceOption::fromRawValue(qint64 rawValue)
{
    return caseOfRawValue(allCases(), rawValue);
}

AppearanceOption AppearanceOption::fromText(const QString &text)
{
    // The match is against the localized title and is case-sensitive after this step. If the dark
    // title reads "Dark", the text "dark" becomes "Dark" and matches, while "dARK" becomes "DARK"
    // and does not.
    const QString wanted = capitalisedFirstLetter(text);
    for (const AppearanceOption option : allCases()) {
        if (option.title() == wanted)
            return option;
    }
    // Unmatched text, including empty text, falls back to system.
    return system;
}

QString AppearanceOption::title() const
{
    switch (m_value) {
    case system:
        return localizedString(QStringLiteral("system"));
    case light:
        return localizedString(QStringLiteral("light"));
    case dark:
        return localizedString(QStringLiteral("dark"));
    }
    return {};
}

std::optional<AutoConnectOption> AutoConnectOption::fromRawValue(qint64 rawValue)
{
    return caseOfRawValue(allCases(), rawValue);
}

QString AutoConnectOption::title() const
{
    switch (m_value) {
    case off:
        return localizedString(QStringLiteral("off"));
    case onWiFi:
        return localizedString(QStringLiteral("on_wifi_only"));
    case onCellular:
        return localizedString(QStringLiteral("on_cellular_only"));
    case always:
        return localizedString(QStringLiteral("always"));
    }
    return {};
}

// The raw value is the length in seconds, so 900 gives fifteenMinutes and 600 gives none.
std::optional<PauseMode> PauseMode::fromRawValue(qint64 seconds)
{
    return caseOfRawValue(allCases(), seconds);
}

QString PauseMode::displayName() const
{
    const QString pause = localizedString(QStringLiteral("pause"));
    // The word "pause" and the units come from localizedString, while the " for N " part is fixed
    // text. The twenty-four-hour case writes its whole unit literally.
    switch (m_value) {
    case fiveMinutes:
        return pause + QStringLiteral(" for 5 ") + localizedString(QStringLiteral("min"));
    case fifteenMinutes:
        return pause + QStringLiteral(" for 15 ") + localizedString(QStringLiteral("min"));
    case thirtyMinutes:
        return pause + QStringLiteral(" for 30 ") + localizedString(QStringLiteral("min"));
    case oneHour:
        return pause + QStringLiteral(" for 1 ") + localizedString(QStringLiteral("hour"));
    case twentyFourHours:
        return pause + QStringLiteral(" for 24 hours");
    }
    // Reached only for a value outside the enumeration.
    return {};
}
