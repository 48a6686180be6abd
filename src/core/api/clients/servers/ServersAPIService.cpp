/*
 * Sends the catalogue request and the connect request through this service's session. The connect
 * method derives the city or country code from the server object and the requested level. The
 * gateway service picks the URL: baseURL() for the catalogue, and optimalBaseUrl() for the chosen
 * server.
 */
#include "core/api/clients/servers/ServersAPIService.h"

#include "core/api/clients/EndpointCall.h"
#include "core/api/clients/servers/ServersTargetType.h"
#include "core/gateway/GatewayServiceProtocol.h"

ServersAPIService::ServersAPIService(std::unique_ptr<APISession> session, GatewayServiceProtocol &gatewayService)
    : m_session(std::move(session)), m_gatewayService(gatewayService)
{
}

ServersAPIService::~ServersAPIService() = default;

QCoro::Task<CitiesResponse> ServersAPIService::fetchCities()
{
    // Built without an access token.
    return performAt<CitiesResponse>(*m_session, m_gatewayService.baseURL(),
                                     ServersTargetType{ServersTargetType::Cities{}}.target());
}

QCoro::Task<ConnectResponse> ServersAPIService::connect(QString accessToken, bool isFastest,
                                                        ServerObjectPtr serverObject,
                                                        LocationForConnect connectTo, CancellationToken token)
{
    // The brace order follows Connect: token, isFastest, then both codes left empty.
    ServersTargetType::Connect request{std::move(accessToken), isFastest, {}, {}};
    // Example: with a server object and city mode, only cityCode is set. Any other mode with a
    // server sets only countryCode. A null serverObject leaves both empty.
    if (serverObject && connectTo == LocationForConnect::city)
        request.cityCode = serverObject->cityCode();
    else if (serverObject)
        request.countryCode = serverObject->countryCode();
    // The server object may be null here; optimalBaseUrl() receives it as given.
    return performAt<ConnectResponse>(*m_session, m_gatewayService.optimalBaseUrl(serverObject),
                                      ServersTargetType{std::move(request)}.target(), std::move(token));
}
