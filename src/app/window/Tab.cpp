/*
 * Converts Tab to and from its integer raw value, and to the title, icon key and case name the tab
 * bar uses. Each switch covers all four enumerators. The trailing empty return is reached only for
 * an integer cast into Tab outside them.
 */
#include "app/window/Tab.h"

#include "text/TextCatalog.h"

std::optional<Tab> tabFromRawValue(int rawValue)
{
    // Accepts exactly the range 0 to 3. For example, 2 gives profile, while 4 or -1 give none.
    // This relies on the enumerators being contiguous.
    if (rawValue < int(Tab::map) || rawValue > int(Tab::settings))
        return std::nullopt;
    return Tab(rawValue);
}

const QList<Tab> &allTabs()
{
    static const QList<Tab> tabs{Tab::map, Tab::statistics, Tab::profile, Tab::settings};
    return tabs;
}

QString tabTitle(Tab tab)
{
    switch (tab) {
    case Tab::map:
        return {};
    case Tab::statistics:
        return R::string().localizable().thread_protection().text();
    case Tab::profile:
        return R::string().localizable().profile().text();
    case Tab::settings:
        return R::string().localizable().settings().text();
    }
    return {};
}

QString tabIconName(Tab tab)
{
    switch (tab) {
    case Tab::map:
        return QStringLiteral("globe.americas.fill");
    case Tab::statistics:
        return QStringLiteral("bolt.horizontal.icloud");
    case Tab::profile:
        return QStringLiteral("person.circle");
    case Tab::settings:
        return QStringLiteral("gear");
    }
    return {};
}

QString tabCaseName(Tab tab)
{
    switch (tab) {
    case Tab::map:
        return QStringLiteral("map");
    case Tab::statistics:
        return QStringLiteral("statistics");
    case Tab::profile:
        return QStringLiteral("profile");
    case Tab::settings:
        return QStringLiteral("settings");
    }
    return {};
}
