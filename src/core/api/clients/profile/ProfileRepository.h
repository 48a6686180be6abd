/*
 * Declares repositories that hide token lookup from callers. ProfileRepository and
 * StatisticsRepository each pair an API service protocol with keychain storage, both held by
 * reference. Callers ask for results with no arguments and get domain values or the IP string.
 */
#pragma once

#include <QString>

#include <qcorotask.h>

#include "core/model/AccountRecords.h"
#include "core/model/SignInRecords.h"
#include "core/model/StatisticsRecords.h"

class KeyChainStorageProtocol;
class ProfileAPIServiceProtocol;
class StatisticsAPIServiceProtocol;

// The public address and the account state, with the stored access token.
class ProfileRepositoryProtocol
{
public:
    virtual ~ProfileRepositoryProtocol() = default;
    // Resolves to the address text from the reply's data.
    virtual QCoro::Task<QString> fetchMyIP() = 0;
    // Converts the reply data into StateData.
    virtual QCoro::Task<StateData> fetchState() = 0;
    // Synchronous; it only forwards to the API service's session replacement.
    virtual void invalidateConnectionsForIPCheck() = 0;
};

class ProfileRepository final : public ProfileRepositoryProtocol
{
public:
    ProfileRepository(ProfileAPIServiceProtocol &profileAPIService, KeyChainStorageProtocol &keyChainStorage);

    QCoro::Task<QString> fetchMyIP() override;
    QCoro::Task<StateData> fetchState() override;
    void invalidateConnectionsForIPCheck() override;

private:
    // Not owned; must outlive the repository.
    ProfileAPIServiceProtocol &m_profileAPIService;
    KeyChainStorageProtocol &m_keyChainStorage;
};

// The week's statistics, with the stored access token.
class StatisticsRepositoryProtocol
{
public:
    virtual ~StatisticsRepositoryProtocol() = default;
    // Resolves to the reply data converted into StatisticsModel.
    virtual QCoro::Task<StatisticsModel> fetchStatistics() = 0;
};

class StatisticsRepository final : public StatisticsRepositoryProtocol
{
public:
    StatisticsRepository(StatisticsAPIServiceProtocol &statisticsAPIService, KeyChainStorageProtocol &keyChainStorage);

    QCoro::Task<StatisticsModel> fetchStatistics() override;

private:
    StatisticsAPIServiceProtocol &m_statisticsAPIService;
    KeyChainStorageProtocol &m_keyChainStorage;
};
