#pragma once

#include <QString>
#include <optional>

// A ready-made alert: its texts are shown verbatim with one cancel button.
struct RouterDefaultAlert
{
    std::optional<QString> title;
    std::optional<QString> message;
    QString cancelText;
};
