/*
 * Keeps the recent locations in the settings store. addRecentConnection reads the stored list,
 * removes the first entry at the same location, puts the new server in front, trims to seven,
 * stores the result, caches it in m_recentConnections and emits. The other methods read or write
 * the store directly, leaving the cached list and the signal untouched.
 */
#include "core/servers/RecentConnectionsService.h"

#include <algorithm>

#include "core/settings/UserDefaultsStorageProtocol.h"

RecentConnectionsService::RecentConnectionsService(UserDefaultsStorageProtocol &userDefaultsStorage)
    : m_userDefaultsStorage(userDefaultsStorage)
{
}

void RecentConnectionsService::addRecentConnection(ServerObjectPtr server)
{
    QList<ServerObjectPtr> servers = m_userDefaultsStorage.recentConnections();
    const auto same = std::find_if(servers.begin(), servers.end(),
                                   [&](const ServerObjectPtr &stored) { return sameLocation(stored, server); });
    if (same != servers.end())
        servers.erase(same);
    servers.prepend(std::move(server));
    // E.g. seven stored plus a new location make eight, and the oldest, last one is dropped.
    if (servers.size() > maxRecentConnections)
        servers.resize(maxRecentConnections);
    m_userDefaultsStorage.setRecentConnections(servers);
    m_recentConnections = servers;
    emit recentConnectionsChanged(m_recentConnections);
}

QList<ServerObjectPtr> RecentConnectionsService::getRecentConnections() const
{
    return m_userDefaultsStorage.recentConnections();
}

void RecentConnectionsService::clearRecentConnections()
{
    m_userDefaultsStorage.setRecentConnections({});
}

void RecentConnectionsService::setRecentConnections(QList<ServerObjectPtr> servers)
{
    m_userDefaultsStorage.setRecentConnections(std::move(servers));
}
