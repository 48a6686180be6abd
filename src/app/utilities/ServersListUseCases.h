#pragma once

#include <memory>

#include "app/utilities/ServersRepository.h"

class AppContext;
class GatewayServiceProtocol;
class IPMonitoringServiceProtocol;
class UserDefaultsStorageProtocol;
class VPNConnectionServiceProtocol;
class VPNStateServiceProtocol;

namespace ServerList {

// The server list's use cases over the screens' repository and the connection, settings,
// gateway, connection-state and public-IP services. The settings screen holds one for its life;
// nothing calls it yet.
class ServersListUseCasesInterface
{
public:
    virtual ~ServersListUseCasesInterface() = default;
    virtual const ServersRepositoryProtocol &serversRepository() const = 0;
};

class ServersListUseCases final : public ServersListUseCasesInterface
{
public:
    ServersListUseCases(std::unique_ptr<ServersRepositoryProtocol> repository,
                        std::shared_ptr<VPNConnectionServiceProtocol> vpnConnectionService,
                        std::shared_ptr<UserDefaultsStorageProtocol> userDefaults,
                        std::shared_ptr<GatewayServiceProtocol> gatewayService,
                        std::shared_ptr<VPNStateServiceProtocol> serverConnectionStateManager,
                        std::shared_ptr<IPMonitoringServiceProtocol> ipAddressManger);

    // A new chain over the container's services, as the settings screen's builder makes one.
    static std::unique_ptr<ServersListUseCasesInterface> assemble(AppContext &appContext);

    const ServersRepositoryProtocol &serversRepository() const override { return *m_serversRepository; }

private:
    const std::unique_ptr<ServersRepositoryProtocol> m_serversRepository;
    const std::shared_ptr<VPNConnectionServiceProtocol> m_vpnConnectionService;
    std::shared_ptr<UserDefaultsStorageProtocol> m_userDefaults;
    const std::shared_ptr<GatewayServiceProtocol> m_gatewayService;
    const std::shared_ptr<VPNStateServiceProtocol> m_serverConnectionStateManager;
    const std::shared_ptr<IPMonitoringServiceProtocol> m_ipAddressManger;  // the field is spelled so
};

} // namespace ServerList
