#pragma once

#include <memory>

class GatewayServiceProtocol;
class ServersServiceProtocol;

namespace ServerList {

// The screens' side of the server list over the core servers and gateway services. Nothing
// calls it yet: the contract holds the references alone.
class ServersDataSourceProtocol
{
public:
    virtual ~ServersDataSourceProtocol() = default;
};

class ServersDataSource final : public ServersDataSourceProtocol
{
public:
    ServersDataSource(std::shared_ptr<ServersServiceProtocol> serversManager,
                      std::shared_ptr<GatewayServiceProtocol> gatewayService);

private:
    const std::shared_ptr<ServersServiceProtocol> m_serversManager;
    const std::shared_ptr<GatewayServiceProtocol> m_gatewayService;
};

} // namespace ServerList
