/*
 * Maps the settings enums to and from their stored raw values and to localized texts. The from-raw
 * functions scan the all*() lists and compare each entry with rawValue(), so an enumerator left
 * out of its list or its switch can never be parsed back. Theme and AppearanceOption are tied by
 * list position only. The Strings functions cache their text in function-local statics at the
 * first call.
 */
#include "app/window/SettingsEntity.h"

#include "text/TextCatalog.h"

namespace SettingsEntity {

QList<Tabs> allTabs()
{
    return {Tabs::general, Tabs::autoConnect, Tabs::appearance};
}

QList<AppTheme> allThemes()
{
    return {AppTheme::system, AppTheme::light, AppTheme::dark};
}

QList<AppIconLocation> allIconLocations()
{
    return {AppIconLocation::both, AppIconLocation::menuBarOnly, AppIconLocation::dockOnly};
}

// The raw value is the enumerator's integer: general 0, autoConnect 1, appearance 2. Reordering
// the enum therefore changes what stored values mean.
int rawValue(Tabs tab)
{
    return int(tab);
}

std::optional<Tabs> tabFromRawValue(int raw)
{
    for (Tabs tab : allTabs()) {
        if (rawValue(tab) == raw)
            return tab;
    }
    return std::nullopt;
}

QString rawValue(AppTheme theme)
{
    switch (theme) {
    case AppTheme::system:
        return QStringLiteral("system");
    case AppTheme::light:
        return QStringLiteral("light");
    case AppTheme::dark:
        return QStringLiteral("dark");
    }
    // Reached only for a value outside the enumerators, such as one cast from an int. The empty
    // text then matches no valid theme when parsed.
    return {};
}

std::optional<AppTheme> appThemeFromRawValue(const QString &raw)
{
    for (AppTheme theme : allThemes()) {
        if (rawValue(theme) == raw)
            return theme;
    }
    return std::nullopt;
}

QString rawValue(AppIconLocation location)
{
    switch (location) {
    case AppIconLocation::both:
        return QStringLiteral("both");
    case AppIconLocation::menuBarOnly:
        return QStringLiteral("menuBarOnly");
    case AppIconLocation::dockOnly:
        return QStringLiteral("dockOnly");
    }
    return {};
}

std::optional<AppIconLocation> appIconLocationFromRawValue(const QString &raw)
{
    for (AppIconLocation location : allIconLocations()) {
        if (rawValue(location) == raw)
            return location;
    }
    return std::nullopt;
}

AppIconLocation iconLocation(const std::optional<QString> &stored)
{
    if (!stored)
        return AppIconLocation::both;
    // Example: a stored "dockOnly" gives dockOnly, while "DockOnly" fails the exact comparison and
    // falls back to both.
    return appIconLocationFromRawValue(*stored).value_or(AppIconLocation::both);
}

AppTheme appTheme(AppearanceOption option)
{
    // Precondition: the option's raw value must be an index into allThemes(), 0 to 2, read as
    // system, light, dark.
    return allThemes().at(option.rawValue());
}

AppearanceOption appearanceOption(AppTheme theme)
{
    // The inverse mapping: the theme's position in allThemes() picks the same position in
    // AppearanceOption::allCases(). For example, dark at index 2 picks the third case.
    return AppearanceOption::allCases().at(allThemes().indexOf(theme));
}

QString title(Tabs tab)
{
    // Fetched anew on each call, so the result follows the current language, unlike the cached
    // Strings below.
    const auto texts = R::string().localizable();
    switch (tab) {
    case Tabs::general:
        return texts.general_title().text();
    case Tabs::autoConnect:
        return texts.autoconnect().text();
    case Tabs::appearance:
        return texts.appearance().text();
    }
    return {};
}

QString displayName(AppTheme theme)
{
    const auto texts = R::string().localizable();
    switch (theme) {
    case AppTheme::system:
        return texts.system().text();
    case AppTheme::light:
        return texts.light_theme().text();
    case AppTheme::dark:
        return texts.dark_theme().text();
    }
    return {};
}

QString displayName(AppIconLocation location)
{
    const auto texts = R::string().localizable();
    switch (location) {
    case AppIconLocation::both:
        return texts.both_menu_bar_and_dock().text();
    case AppIconLocation::menuBarOnly:
        return texts.menu_bar_only().text();
    case AppIconLocation::dockOnly:
        return texts.dock_only().text();
    }
    return {};
}

namespace Strings {
namespace General {
QString title()
{
    // Function-local static, initialised once, thread-safely, at the first call; every later call
    // returns that same text.
    static const QString text = R::string().localizable().general_title().text();
    return text;
}

QString subtitile()
{
    static const QString text = R::string().localizable().configure_core_app().text();
    return text;
}

QString launchOnStartup()
{
    static const QString text = R::string().localizable().general_launch_on_startup().text();
    return text;
}

QString vpnProtocol()
{
    static const QString text = R::string().localizable().general_vpn_protocol().text();
    return text;
}
} // namespace General

namespace AutoConnect {
QString autoConnectSwitcherTitle()
{
    static const QString text = R::string().localizable().autoconnect_switcher_title().text();
    return text;
}

QString connectTo()
{
    static const QString text = R::string().localizable().default_location().text();
    return text;
}
} // namespace AutoConnect
} // namespace Strings

} // namespace SettingsEntity
