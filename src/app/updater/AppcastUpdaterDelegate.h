#pragma once

#include <QString>

#include "platform/update/AppcastItem.h"

// What the updater asks of the application that owns it, and tells it about each check.
class AppcastUpdaterDelegate
{
public:
    virtual ~AppcastUpdaterDelegate() = default;
    virtual QString feedURLString() const = 0;
    virtual void updaterDidFindValidUpdate(const AppcastItem &item) = 0;
    virtual void updaterDidNotFindUpdate(const QString &reason) = 0;
};
