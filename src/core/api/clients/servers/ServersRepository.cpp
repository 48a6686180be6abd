/*
 * Converts service replies into domain records. The catalogue comes back as a list of City values.
 * Connect fetches the stored access token and then returns the credentials as a ConnectModel.
 * Cancellation tokens are passed through to the service unchanged.
 */
#include "core/api/clients/servers/ServersRepository.h"

#include "core/api/clients/servers/ServersAPIService.h"
#include "core/api/clients/StoredAccessToken.h"

ServersRepository::ServersRepository(ServersAPIServiceProtocol &serversAPIService, KeyChainStorageProtocol &keyChainStorage)
    : m_serversAPIService(serversAPIService), m_keyChainStorage(keyChainStorage)
{
}

QCoro::Task<QList<City>> ServersRepository::fetchCities()
{
    // No access token is needed for the catalogue.
    const CitiesResponse reply = co_await m_serversAPIService.fetchCities();
    QList<City> cities;
    // Reserves room in advance, since there is exactly one City per reply entry.
    cities.reserve(reply.data.size());
    for (const CityDataResponse &entry : reply.data)
        cities.append(entry.toModel());
    co_return cities;
}

QCoro::Task<ConnectModel> ServersRepository::connect(bool isFastest, ServerObjectPtr serverObject,
                                                     LocationForConnect connectTo, CancellationToken token)
{
    // Read before the call, so a keychain failure means no request is sent.
    const QString accessToken = co_await storedAccessToken(m_keyChainStorage);
    const ConnectResponse reply =
        co_await m_serversAPIService.connect(accessToken, isFastest, std::move(serverObject), connectTo, std::move(token));
    const ConnectDataResponse &data = reply.data;
    // Fields are copied in ConnectModel's declaration order.
    co_return ConnectModel{data.city, data.cityCode, data.password, data.serverDomain, data.username, data.serverIP};
}
