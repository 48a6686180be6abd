#pragma once

#include <qcorotask.h>

class Clock;
class KeyChainStorageProtocol;
class PauseAPIServiceProtocol;
class UserDefaultsStorageProtocol;

// Announces a pause and its end with the stored access token and push token.
class PauseRepositoryProtocol
{
public:
    virtual ~PauseRepositoryProtocol() = default;
    // Sends the pause's end time: now, in whole seconds since 1970, plus `seconds`.
    virtual QCoro::Task<> pauseRegister(qint64 seconds) = 0;
    virtual QCoro::Task<> pauseFree() = 0;
};

class PauseRepository final : public PauseRepositoryProtocol
{
public:
    PauseRepository(PauseAPIServiceProtocol &pauseAPIService, KeyChainStorageProtocol &keyChainStorage,
                    UserDefaultsStorageProtocol &userDefaults, Clock &clock);

    QCoro::Task<> pauseRegister(qint64 seconds) override;
    QCoro::Task<> pauseFree() override;

private:
    PauseAPIServiceProtocol &m_pauseAPIService;
    KeyChainStorageProtocol &m_keyChainStorage;
    UserDefaultsStorageProtocol &m_userDefaults;
    Clock &m_clock;
};
