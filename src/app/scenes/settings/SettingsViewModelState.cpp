/*
 * Turns the settings state into the lists the QML pages read: one row per sidebar tab, and one
 * card per icon placement and per theme. Each card is a map holding its raw value, image name,
 * title and whether it is the current choice. The file also chooses the version text and works out
 * the spacing between the appearance cards.
 */
#include "app/scenes/settings/SettingsViewModelState.h"

#include <QVariantMap>
#include <algorithm>

using namespace SettingsEntity;

namespace {
QString iconOf(Tabs tab)
{
    switch (tab) {
    case Tabs::general:
        return QStringLiteral("general");
    case Tabs::autoConnect:
        return QStringLiteral("autoConnect");
    case Tabs::appearance:
        return QStringLiteral("appearance");
    }
    // Reached only for a value outside the enum, which gets an empty icon name.
    return {};
}

QString imageOf(AppIconLocation location)
{
    switch (location) {
    case AppIconLocation::both:
        return QStringLiteral("menuBarAndDock");
    case AppIconLocation::menuBarOnly:
        return QStringLiteral("menuBarOnly");
    case AppIconLocation::dockOnly:
        return QStringLiteral("dockOnly");
    }
    return {};
}

QString imageOf(AppTheme theme)
{
    switch (theme) {
    case AppTheme::system:
        return QStringLiteral("systemTheme");
    case AppTheme::light:
        return QStringLiteral("lightTheme");
    case AppTheme::dark:
        return QStringLiteral("darkTheme");
    }
    return {};
}

// Each Value type needs rawValue, imageOf and displayName overloads. If `selected` is not among
// `values`, no card is marked selected.
template <typename Value>
QVariantList cards(const QList<Value> &values, Value selected)
{
    QVariantList list;
    for (Value value : values) {
        list.append(QVariantMap{{QStringLiteral("value"), rawValue(value)},
                                {QStringLiteral("image"), imageOf(value)},
                                {QStringLiteral("title"), displayName(value)},
                                {QStringLiteral("isSelected"), value == selected}});
    }
    return list;
}
} // namespace

QVariantList SettingsViewModelState::sideBarRows() const
{
    QVariantList rows;
    for (Tabs tab : sideBarItems) {
        rows.append(QVariantMap{{QStringLiteral("tab"), rawValue(tab)},
                                {QStringLiteral("title"), title(tab)},
                                {QStringLiteral("icon"), iconOf(tab)}});
    }
    return rows;
}

QVariantList SettingsViewModelState::iconLocationCards() const
{
    return cards(allIconLocations(), iconLocation);
}

QVariantList SettingsViewModelState::themeCards() const
{
    return cards(allThemes(), appTheme);
}

// An update's version takes precedence over the build's, so an empty update version falls back to
// the bundle version.
QString displayedVersion(const QString &updateVersion, const std::optional<QString> &bundleVersion)
{
    if (!updateVersion.isEmpty())
        return updateVersion;
    return bundleVersion.value_or(QStringLiteral("\u2014"));
}

double cardSpacing(double width)
{
    constexpr double cardWidth = 136;
    constexpr double maxSpacing = 30;
    constexpr double minSpacing = 8;
    // The 25 is held back from the width before the three cards are placed. For width 500, (475 -
    // 408) / 2 = 33.5 is capped at 30. For width 450 the result is 8.5. For width 400, -16.5 is
    // raised to the floor of 8.
    const double available = std::max(width - 25, 0.0);
    return std::max(std::min((available - 3 * cardWidth) / 2, maxSpacing), minSpacing);
}
