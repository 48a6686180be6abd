/*
 * Supplies the stored access token to the profile and statistics API services and converts their
 * replies into domain values. Every fetch first awaits the token from keychain storage, then
 * awaits the service call, so a token failure stops the request before it is sent. Replies are
 * reduced to what callers use: the bare IP string, or toModel() results.
 */
#include "core/api/clients/profile/ProfileRepository.h"

#include "core/api/clients/profile/ProfileAPIService.h"
#include "core/api/clients/StoredAccessToken.h"

ProfileRepository::ProfileRepository(ProfileAPIServiceProtocol &profileAPIService, KeyChainStorageProtocol &keyChainStorage)
    : m_profileAPIService(profileAPIService), m_keyChainStorage(keyChainStorage)
{
}

QCoro::Task<QString> ProfileRepository::fetchMyIP()
{
    // The inner co_await runs first, so the token is read before the request is built.
    const IPResponse reply = co_await m_profileAPIService.getMyIP(co_await storedAccessToken(m_keyChainStorage));
    // Only the address is returned; the rest of the reply is dropped.
    co_return reply.data.ip;
}

QCoro::Task<StateData> ProfileRepository::fetchState()
{
    const StateResponse reply = co_await m_profileAPIService.getState(co_await storedAccessToken(m_keyChainStorage));
    co_return reply.data.toModel();
}

void ProfileRepository::invalidateConnectionsForIPCheck()
{
    // Forwards without reading a token, because invalidation sends nothing.
    m_profileAPIService.invalidateConnectionsForIPCheck();
}

StatisticsRepository::StatisticsRepository(StatisticsAPIServiceProtocol &statisticsAPIService,
                                           KeyChainStorageProtocol &keyChainStorage)
    : m_statisticsAPIService(statisticsAPIService), m_keyChainStorage(keyChainStorage)
{
}

QCoro::Task<StatisticsModel> StatisticsRepository::fetchStatistics()
{
    // The same order as the profile calls: token first, then the request.
    const StatisticsResponse reply =
        co_await m_statisticsAPIService.fetchStatistics(co_await storedAccessToken(m_keyChainStorage));
    co_return reply.data.toModel();
}
