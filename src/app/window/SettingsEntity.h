#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "core/model/Options.h"

// The settings tab's vocabulary: its pages, where the icon shows and the theme, each with the
// raw value it is stored under and the title it is shown with.
namespace SettingsEntity {

enum class Tabs { general, autoConnect, appearance };
enum class AppTheme { system, light, dark };
enum class AppIconLocation { both, menuBarOnly, dockOnly };

// In declaration order.
QList<Tabs> allTabs();
QList<AppTheme> allThemes();
QList<AppIconLocation> allIconLocations();

// Raw values: the page's position, the stored texts. Anything else is no value.
int rawValue(Tabs tab);
std::optional<Tabs> tabFromRawValue(int raw);
QString rawValue(AppTheme theme);
std::optional<AppTheme> appThemeFromRawValue(const QString &raw);
QString rawValue(AppIconLocation location);
std::optional<AppIconLocation> appIconLocationFromRawValue(const QString &raw);  // case-sensitive

// The stored placement; none or an unknown text shows in both places.
AppIconLocation iconLocation(const std::optional<QString> &stored);
// The stored appearance and the theme match by position.
AppTheme appTheme(AppearanceOption option);
AppearanceOption appearanceOption(AppTheme theme);

// In the current language at every call.
QString title(Tabs tab);
QString displayName(AppTheme theme);
QString displayName(AppIconLocation location);

// Read at the first use and kept for the process: a later change of language leaves them.
namespace Strings {
namespace General {
QString title();
QString subtitile();  // spelled so where it is known
QString launchOnStartup();
QString vpnProtocol();
} // namespace General
namespace AutoConnect {
QString autoConnectSwitcherTitle();
QString connectTo();
} // namespace AutoConnect
} // namespace Strings

} // namespace SettingsEntity
