#pragma once

#include "core/servers/ServersServiceProtocol.h"

class ServersRepositoryProtocol;

// A fixed catalogue whose connect goes to the servers repository; records the location asked for.
// Its look-ups can be made to throw.
class CatalogueDouble final : public ServersServiceProtocol
{
public:
    CatalogueDouble(QList<ServerObjectPtr> servers, ServersRepositoryProtocol *repository)
        : m_servers(std::move(servers)), m_repository(repository)
    {
    }

    const QList<ServerObjectPtr> &servers() const override { return m_servers; }
    ServerObjectPtr serverObject(const QString &cityCode) const override;
    QCoro::Task<ConnectModel> connect(bool isFastest, ServerObjectPtr serverObject, LocationForConnect connectTo,
                                      CancellationToken token = {}) override;

    QList<ServerObjectPtr> connectedTo;
    bool failLookups = false;

private:
    QList<ServerObjectPtr> m_servers;
    ServersRepositoryProtocol *m_repository;
};
