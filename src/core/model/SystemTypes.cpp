/*
 * Maps system and app values onto small case types: network kinds from a path, voice shortcut and
 * push kinds to and from their raw texts through constant tables, and the build's distribution
 * kind, which reads a process-wide replacement. The shortcut's localized titles and phrases are
 * all built from its title. Raw-text lookups give none for any text absent from a table.
 */
#include "core/model/SystemTypes.h"

#include "core/model/RawValues.h"
#include "text/Localized.h"

NetworkType NetworkType::fromNWPath(const NWPath &path)
{
    // The kinds are checked in this order, so a path that uses both Wi-Fi and cellular reports
    // wifi.
    constexpr std::pair<NWInterfaceType, Value> order[] = {
        {NWInterfaceType::wifi, wifi},
        {NWInterfaceType::cellular, cellular},
        {NWInterfaceType::wiredEthernet, ethernet},
        {NWInterfaceType::loopback, loopback},
    };
    for (const auto &[interface, type] : order) {
        if (path.usesInterfaceType(interface))
            return type;
    }
    return unknown;
}

QString NetworkType::displayName() const
{
    switch (m_value) {
    case wifi:
        return QStringLiteral("Wi-Fi");
    case cellular:
        return QStringLiteral("Cellular");
    case ethernet:
        return QStringLiteral("Ethernet");
    case loopback:
        return QStringLiteral("Loopback");
    case unknown:
        return QStringLiteral("Unknown");
    }
    // Only a value outside the enum reaches here, and it gets an empty name.
    return {};
}

namespace {
constexpr RawTexts<VPNShortcutType::Value, 2> shortcutTexts{{
    {VPNShortcutType::quickConnect, "quickConnect"},
    {VPNShortcutType::disconnect, "disconnect"},
}};

constexpr RawTexts<PushNotificationType::Value, 1> pushTexts{{{PushNotificationType::vpnResume, "vpn_resume"}}};
} // namespace

std::optional<VPNShortcutType> VPNShortcutType::fromRawValue(const QString &rawValue)
{
    const auto value = caseOfRawText(shortcutTexts, rawValue);
    return value ? std::optional<VPNShortcutType>(*value) : std::nullopt;
}

QString VPNShortcutType::rawValue() const
{
    return rawTextOf(shortcutTexts, m_value);
}

QString VPNShortcutType::title() const
{
    return localizedString(m_value == quickConnect ? QStringLiteral("quick_connect") : QStringLiteral("disconnect"));
}

QString VPNShortcutType::activityIdentifier() const
{
    // The identifier is the fixed prefix plus rawValue, so it ends in the case's raw text, such as
    // "disconnect".
    return QStringLiteral("Varnhold.iOS.") + rawValue();
}

QString VPNShortcutType::activityTitle() const
{
    // activityTitle and suggestedPhrase insert the lower-cased title, while heySiri and
    // choosePhrase insert the title as localized.
    return localizedString(QStringLiteral("use_siri_to_action"), {title().toLower()});
}

QString VPNShortcutType::suggestedPhrase() const
{
    return localizedString(QStringLiteral("vpn_action"), {title().toLower()});
}

QString VPNShortcutType::heySiri() const
{
    return localizedString(QStringLiteral("hey_siri_action"), {title()});
}

QString VPNShortcutType::choosePhrase() const
{
    return localizedString(QStringLiteral("choose_phrase_action"), {title()});
}

std::optional<PushNotificationType> PushNotificationType::fromRawValue(const QString &rawValue)
{
    const auto value = caseOfRawText(pushTexts, rawValue);
    return value ? std::optional<PushNotificationType>(*value) : std::nullopt;
}

QString PushNotificationType::rawValue() const
{
    return rawTextOf(pushTexts, m_value);
}

namespace {
std::optional<AppDistributionType> &replacedDistribution()
{
    // As a function-local static, this one replacement is shared by every caller. Calling
    // setCurrent with none makes current return direct again.
    static std::optional<AppDistributionType> replacement;
    return replacement;
}
} // namespace

AppDistributionType AppDistributionType::current()
{
    return replacedDistribution().value_or(direct);
}

void AppDistributionType::setCurrent(std::optional<AppDistributionType> replacement)
{
    replacedDistribution() = replacement;
}
