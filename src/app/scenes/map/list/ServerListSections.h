#pragma once

#include <QList>
#include <QString>

#include "core/model/ServerObject.h"

// The server list's texts and the identity of its favourites block.
namespace ServerListSections {

// The all-locations title: empty while searching, "all countries" beside recent connections,
// else the number of locations.
QString allLocationsTitle(bool isSearchActive, bool showingRecent, qsizetype locationCount);

// What stands in for a section with nothing to show; a search text of blanks is a search text.
struct EmptyState
{
    QString symbol;
    QString title;
    QString hint;  // empty when there is none
};
EmptyState emptyState(const QString &searchText);

// The favourites' city codes in order: a change rebuilds the favourites block as a whole.
QString favoritesId(const QList<ServerObjectPtr> &favorites);

} // namespace ServerListSections
