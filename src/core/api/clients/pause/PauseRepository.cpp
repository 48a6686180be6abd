/*
 * Turns a pause length into the service's absolute end time and fills in both tokens before each
 * call. Each call first awaits the access token from keychain storage and reads the push token
 * from user defaults, then forwards to the pause API service. All four collaborators are
 * references, so they must outlive the repository.
 */
#include "core/api/clients/pause/PauseRepository.h"

#include "core/api/clients/pause/PauseAPIService.h"
#include "core/api/clients/StoredAccessToken.h"
#include "foundation/clock/Clock.h"
#include "core/settings/UserDefaultsStorageProtocol.h"

PauseRepository::PauseRepository(PauseAPIServiceProtocol &pauseAPIService, KeyChainStorageProtocol &keyChainStorage,
                                 UserDefaultsStorageProtocol &userDefaults, Clock &clock)
    : m_pauseAPIService(pauseAPIService)
    , m_keyChainStorage(keyChainStorage)
    , m_userDefaults(userDefaults)
    , m_clock(clock)
{
}

QCoro::Task<> PauseRepository::pauseRegister(qint64 seconds)
{
    const QString accessToken = co_await storedAccessToken(m_keyChainStorage);
    // With no stored device token, an empty string is sent rather than failing.
    const QString deviceToken = m_userDefaults.deviceToken().value_or(QString());
    // the service takes the pause's end as an absolute time
    const qint64 endTime = m_clock.now().toSecsSinceEpoch() + seconds;
    // Example: a clock at 1000 seconds since the epoch and `seconds` = 600 give an end time of
    // 1600.
    co_await m_pauseAPIService.pauseRegister(accessToken, deviceToken, endTime);
}

QCoro::Task<> PauseRepository::pauseFree()
{
    const QString accessToken = co_await storedAccessToken(m_keyChainStorage);
    // Same empty-string fallback as pauseRegister when no device token is stored.
    co_await m_pauseAPIService.pauseFree(accessToken, m_userDefaults.deviceToken().value_or(QString()));
}
