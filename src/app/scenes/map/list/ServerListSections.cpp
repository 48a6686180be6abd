/*
 * Builds the server list's section texts from the localized text catalog, and a string key for the
 * favourites block. Each function reads only its arguments and the catalog.
 */
#include "app/scenes/map/list/ServerListSections.h"

#include <QStringList>

#include "text/TextCatalog.h"

namespace ServerListSections {

QString allLocationsTitle(bool isSearchActive, bool showingRecent, qsizetype locationCount)
{
    if (isSearchActive)
        return {};
    const LocalizableTable texts = R::string().localizable();
    if (showingRecent)
        return texts.all_countries().text();
    return texts.all_countries_count().text(qint64(locationCount));
}

EmptyState emptyState(const QString &searchText)
{
    const LocalizableTable texts = R::string().localizable();
    if (searchText.isEmpty())
        return {QStringLiteral("server.rack"), texts.no_servers_available().text(), {}};
    return {QStringLiteral("magnifyingglass"), texts.no_servers_found().text(),
            texts.make_sure_your_query_is_correct().text()};
}

QString favoritesId(const QList<ServerObjectPtr> &favorites)
{
    QStringList codes;
    codes.reserve(favorites.size());
    for (const ServerObjectPtr &server : favorites)
        codes.append(server ? server->cityCode() : QString());
    return codes.join(u',');
}

} // namespace ServerListSections
