/*
 * Holds the published catalogue m_servers. Construction loads the cache synchronously and then
 * starts the API fetch. Both paths order servers by canonical city code and go through publish,
 * which replaces the list and emits serversChanged. An API list equal entry by entry to the
 * published one is dropped; a different one is cached first and then published. serverObject looks
 * servers up by city code, and connect forwards to the repository.
 */
#include "core/servers/ServersService.h"

#include <QPointer>
#include <algorithm>
#include <exception>

#include "core/api/clients/servers/ServersRepository.h"
#include "core/model/CanonicalText.h"
#include "core/servers/KeyedSort.h"
#include "core/servers/ServersCacheProtocol.h"
#include "core/servers/ServersLog.h"

namespace {

QList<ServerObjectPtr> orderedByCityCode(const QList<ServerObjectPtr> &servers)
{
    // Both sources get the same order, so sameCatalogue's positional comparison does not see a
    // mere reordering as a change.
    return stableSortedByKey(servers, [](const ServerObjectPtr &server) { return CanonicalKey(server->cityCode()); });
}

// Wider than ServerObject equality: a changed gateway list, country code or private flag must
// reach the cache and the connects, or the stale one would be used for good.
bool sameEntry(const ServerObjectPtr &a, const ServerObjectPtr &b)
{
    return *a == *b && a->apiGateways() == b->apiGateways() && equalsCanonical(a->countryCode(), b->countryCode())
        && a->isPrivate() == b->isPrivate();
}

bool sameCatalogue(const QList<ServerObjectPtr> &a, const QList<ServerObjectPtr> &b)
{
    // The four-iterator form returns false when the lengths differ, so an added or removed server
    // counts as a change.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), sameEntry);
}

} // namespace

ServersService::ServersService(ServersRepositoryProtocol &serversRepository, ServersCacheProtocol &serversCache,
                               QObject *parent)
    : ServersServiceProtocol(parent), m_serversRepository(serversRepository), m_serversCache(serversCache)
{
    // The cache goes first so a list is published before the network answers, when one is stored.
    fetchServersFromCache();
    fetchServersFromBackend();  // the dropped task runs on
}

ServerObjectPtr ServersService::serverObject(const QString &cityCode) const
{
    // Exact, case-sensitive match on the first hit; nullptr before anything is published or when
    // no code matches.
    const auto found = std::find_if(m_servers.begin(), m_servers.end(),
                                    [&](const ServerObjectPtr &server) { return server->cityCode() == cityCode; });
    return found == m_servers.end() ? nullptr : *found;
}

QCoro::Task<ConnectModel> ServersService::connect(bool isFastest, ServerObjectPtr serverObject,
                                                  LocationForConnect connectTo, CancellationToken token)
{
    return m_serversRepository.connect(isFastest, std::move(serverObject), connectTo, std::move(token));
}

void ServersService::fetchServersFromCache()
{
    std::optional<QList<ServerObjectPtr>> cached;
    try {
        cached = m_serversCache.getServers();
    } catch (const std::exception &error) {  // the next differing API list replaces the file
        qCWarning(lcServers).noquote() << QStringLiteral("⚠️ [ServersManager] Ignoring the cached servers:")
                                       << error.what();
        return;
    }
    // A stored empty list is treated as no cache, so nothing empty is published.
    if (!cached || cached->isEmpty())
        return;
    publish(orderedByCityCode(*cached));
}

QCoro::Task<> ServersService::fetchServersFromBackend()
{
    QPointer self(this);
    QList<City> cities;
    try {
        cities = co_await m_serversRepository.fetchCities();
    } catch (const std::exception &error) {
        qCWarning(lcServers).noquote() << QStringLiteral("[ServersManager] Error fetching servers: ") + QString::fromUtf8(error.what());
        co_return;
    }
    // Checked after the await, as the service may have been destroyed meanwhile.
    if (!self)
        co_return;
    QList<ServerObjectPtr> fetched;
    fetched.reserve(cities.size());
    for (const City &city : std::as_const(cities))
        fetched.append(ServerObject::fromCity(city));
    fetched = orderedByCityCode(fetched);
    // Compared with the published list, which may be the cached one; if they match, nothing is
    // written and no signal is sent.
    if (sameCatalogue(fetched, m_servers))
        co_return;  // the published objects stay, with the flags others have set on them
    try {
        // A failed save is logged but does not stop publishing.
        m_serversCache.saveServers(fetched);
    } catch (const std::exception &error) {
        qCWarning(lcServers).noquote() << QStringLiteral("⚠️ [ServersManager] Servers not cached:") << error.what();
    }
    publish(std::move(fetched));
}

void ServersService::publish(QList<ServerObjectPtr> servers)
{
    // Replaced before the emit so connected slots read the new list.
    m_servers = std::move(servers);
    emit serversChanged();
}
