/*
 * Looks up a server in the fixed list by city code, returning the first match or null, or throwing
 * when failLookups is set; connect records the entry it was handed, then passes the call on to the
 * servers repository.
 */
#include "CatalogueDouble.h"

#include <stdexcept>

#include "core/api/clients/servers/ServersRepository.h"

ServerObjectPtr CatalogueDouble::serverObject(const QString &cityCode) const
{
    if (failLookups)
        throw std::runtime_error("the catalogue is unreadable");
    for (const ServerObjectPtr &server : m_servers) {
        if (server->cityCode() == cityCode)
            return server;
    }
    return nullptr;
}

QCoro::Task<ConnectModel> CatalogueDouble::connect(bool isFastest, ServerObjectPtr serverObject,
                                                   LocationForConnect connectTo, CancellationToken token)
{
    connectedTo.append(serverObject);
    return m_repository->connect(isFastest, std::move(serverObject), connectTo, std::move(token));
}
