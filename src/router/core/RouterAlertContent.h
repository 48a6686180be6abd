#pragma once

#include <QList>
#include <QString>
#include <functional>
#include <optional>

enum class RouterAlertRole { normal, cancel, destructive };

// One button of an alert; any button closes the alert after its action.
struct RouterAlertAction
{
    QString text;
    RouterAlertRole role = RouterAlertRole::normal;
    std::function<void()> action;
};

// What an alert shows: no title shows an empty one, no message shows none.
struct RouterAlertContent
{
    std::optional<QString> title;
    std::optional<QString> message;
    QList<RouterAlertAction> actions;
};
