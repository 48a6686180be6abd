/*
 * Keeps shared references to the servers and gateway services for the screens' server repository.
 */
#include "app/utilities/ServersDataSource.h"

#include <utility>

namespace ServerList {

ServersDataSource::ServersDataSource(std::shared_ptr<ServersServiceProtocol> serversManager,
                                     std::shared_ptr<GatewayServiceProtocol> gatewayService)
    : m_serversManager(std::move(serversManager))
    , m_gatewayService(std::move(gatewayService))
{
}

} // namespace ServerList
