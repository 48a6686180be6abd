#pragma once

#include <QList>
#include <QString>

#include "core/model/ServerObject.h"

// The locations of one country as one group of the server list or of the search results.
// Lists tell groups apart by their country text.
struct CountryGroup
{
    QString country;
    QString countryCode;
    QList<ServerObjectPtr> servers;
    bool isExpanded = false;

    // The name to show: the Emirates by their full name, whichever way the catalogue writes them.
    QString countryDisplayName() const;
};
