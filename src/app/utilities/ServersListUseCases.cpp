#include "app/utilities/ServersListUseCases.h"

#include <utility>

#include "core/account/IPMonitoringServiceProtocol.h"
#include "core/container/AppContext.h"
#include "core/gateway/GatewayServiceProtocol.h"
#include "core/servers/ServersServiceProtocol.h"
#include "core/settings/UserDefaultsStorageProtocol.h"
#include "core/vpn/VPNConnectionServiceProtocol.h"
#include "core/vpn/VPNStateServiceProtocol.h"

namespace ServerList {

// Owns the repository and shares ownership of each service with the container that supplied it.
ServersListUseCases::ServersListUseCases(std::unique_ptr<ServersRepositoryProtocol> repository,
                                         std::shared_ptr<VPNConnectionServiceProtocol> vpnConnectionService,
                                         std::shared_ptr<UserDefaultsStorageProtocol> userDefaults,
                                         std::shared_ptr<GatewayServiceProtocol> gatewayService,
                                         std::shared_ptr<VPNStateServiceProtocol> serverConnectionStateManager,
                                         std::shared_ptr<IPMonitoringServiceProtocol> ipAddressManger)
    : m_serversRepository(std::move(repository))
    , m_vpnConnectionService(std::move(vpnConnectionService))
    , m_userDefaults(std::move(userDefaults))
    , m_gatewayService(std::move(gatewayService))
    , m_serverConnectionStateManager(std::move(serverConnectionStateManager))
    , m_ipAddressManger(std::move(ipAddressManger))
{
}

// Builds the server-list use cases from the app container. The container gives the servers and
// gateway services to a ServersDataSource, which the ServersRepository then owns. The connection,
// settings, gateway, connection-state and public-IP services are resolved next. All of these are
// passed to the constructor, and the caller owns the result through the interface.
std::unique_ptr<ServersListUseCasesInterface> ServersListUseCases::assemble(AppContext &appContext)
{
    // resolved one by one, in the builder's order
    auto servers = appContext.resolve<ServersServiceProtocol>();
    // The data source keeps the gateway pointer from this first request.
    auto dataSource = std::make_unique<ServersDataSource>(std::move(servers), appContext.resolve<GatewayServiceProtocol>());
    // The repository takes sole ownership of the data source, and the use cases take sole
    // ownership of the repository.
    auto repository = std::make_unique<ServersRepository>(std::move(dataSource));
    auto connection = appContext.resolve<VPNConnectionServiceProtocol>();
    auto settings = appContext.resolve<UserDefaultsStorageProtocol>();
    // The gateway service is asked of the container a second time, for the use cases' own field.
    auto gateway = appContext.resolve<GatewayServiceProtocol>();
    auto connectionState = appContext.resolve<VPNStateServiceProtocol>();
    auto ipMonitoring = appContext.resolve<IPMonitoringServiceProtocol>();
    return std::make_unique<ServersListUseCases>(std::move(repository), std::move(connection), std::move(settings),
                                                 std::move(gateway), std::move(connectionState),
                                                 std::move(ipMonitoring));
}

} // namespace ServerList
