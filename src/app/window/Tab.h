#pragma once

#include <QList>
#include <QMetaType>
#include <QString>
#include <optional>

// The four tabs of the main window, in raw-value order.
enum class Tab { map = 0, statistics = 1, profile = 2, settings = 3 };

std::optional<Tab> tabFromRawValue(int rawValue);
const QList<Tab> &allTabs();
// The tab's localized title; the map tab has none.
QString tabTitle(Tab tab);
// The symbol name that keys the tab's icon.
QString tabIconName(Tab tab);
// The case's own name: "map", "statistics", "profile", "settings".
QString tabCaseName(Tab tab);

Q_DECLARE_METATYPE(Tab)
