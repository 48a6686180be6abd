/*
 * Adapts the gateway API service to the repository protocol. It awaits the service's response and
 * wraps each name in its data list in a GatewayModel.
 */
#include "core/gateway/GatewayRepository.h"

#include "core/gateway/GatewayAPIService.h"

GatewayRepository::GatewayRepository(GatewayAPIServiceProtocol &gatewayAPIService)
    : m_gatewayAPIService(gatewayAPIService)
{
}

QCoro::Task<QList<GatewayModel>> GatewayRepository::fetchGateways()
{
    const GatewayResponse response = co_await m_gatewayAPIService.fetchGateways();
    QList<GatewayModel> gateways;
    // Reserving the response's count avoids regrowth. An empty data list yields an empty list.
    gateways.reserve(response.data.size());
    for (const QString &name : response.data)
        gateways.append(GatewayModel{name});
    co_return gateways;
}
