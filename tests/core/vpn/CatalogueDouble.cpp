#include "CatalogueDouble.h"

#include "core/api/clients/servers/ServersRepository.h"

ServerObjectPtr CatalogueDouble::serverObject(const QString &cityCode) const
{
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
