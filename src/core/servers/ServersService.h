#pragma once

#include "core/servers/ServersServiceProtocol.h"

class ServersCacheProtocol;
class ServersRepositoryProtocol;

// Publishes the cached catalogue at once, then the API's once if it differs, and saves it.
class ServersService final : public ServersServiceProtocol
{
    Q_OBJECT
public:
    // Reads the cache here; the API fetch runs on afterwards.
    ServersService(ServersRepositoryProtocol &serversRepository, ServersCacheProtocol &serversCache,
                   QObject *parent = nullptr);

    const QList<ServerObjectPtr> &servers() const override { return m_servers; }
    ServerObjectPtr serverObject(const QString &cityCode) const override;
    QCoro::Task<ConnectModel> connect(bool isFastest, ServerObjectPtr serverObject, LocationForConnect connectTo,
                                      CancellationToken token = {}) override;

private:
    void fetchServersFromCache();
    QCoro::Task<> fetchServersFromBackend();
    void publish(QList<ServerObjectPtr> servers);

    ServersRepositoryProtocol &m_serversRepository;
    ServersCacheProtocol &m_serversCache;
    QList<ServerObjectPtr> m_servers;
};
