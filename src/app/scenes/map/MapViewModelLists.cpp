// The panel's derived lists: search sections, favourites and recent connections.

#include "app/scenes/map/MapViewModel.h"
#include "core/servers/RecentConnectionsServiceProtocol.h"

// The raw text is stored as typed, but the search runs on the trimmed text: "  " gives an inactive
// search, the full server list and cleared sections.
void MapViewModel::handleSearchServers(const QString &text)
{
    ConnectionPanelState &state = panel();
    state.searchText = text;
    const QString query = text.trimmed();
    state.isSearchActive = !query.isEmpty();
    if (state.isSearchActive) {
        updateSearchSections(query);
        return;
    }
    state.displayedServers = m_allServers;
    state.searchCountryGroups.clear();
    state.searchCities.clear();
}

void MapViewModel::updateSearchSections(const QString &query)
{
    ConnectionPanelState &state = panel();
    // The previous country groups are handed back to the index along with the query.
    state.searchCountryGroups = m_searchIndex.countryGroups(query, state.searchCountryGroups);
    state.searchCities = m_searchIndex.cities(query);
    state.displayedServers = m_searchIndex.containing(query);
}

void MapViewModel::updateFavoriteServers()
{
    // published a turn later, as the panels expect: two quick calls still publish in order
    later([this, favorites = m_favorites.among(m_allServers)] {
        m_favoriteServersPublished = favorites;
        panel().favoriteServers = favorites;
        emit favoriteServersPublishedChanged();
    });
}

void MapViewModel::updateRecentConnections()
{
    QList<ServerObjectPtr> recents;
    // Each recent entry is looked up by country and city; entries with no match are dropped, and
    // the rest keep their order.
    for (const ServerObjectPtr &entry : m_services.recentConnectionsService->getRecentConnections()) {
        if (ServerObjectPtr location = m_searchIndex.find(entry->country(), entry->city()))
            recents.append(std::move(location));
    }
    panel().recentConnections = recents;
}

bool MapViewModel::isFavorite(const ServerObject &server, bool isCountry) const
{
    return m_favorites.isFavorite(server, isCountry);
}

void MapViewModel::toggleFavorite(const ServerObject &server, bool isCountry)
{
    m_favorites.toggle(server, isCountry);
    // Toggling republishes the favourites through the deferred update.
    updateFavoriteServers();
}
