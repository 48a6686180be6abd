#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// What one tab button is drawn from.
template <typename T>
struct TabBarItem
{
    T type;
    QString title;
    std::optional<QString> iconTitle;  // without it the button has no label
    QStringList additionalSettings;

    bool operator==(const TabBarItem &) const = default;
};
