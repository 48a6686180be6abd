#pragma once

#include <QString>
#include <memory>

#include <qcorotask.h>

#include "model/TokenRecords.h"

class KeyChainStorageProtocol;
class RefreshFlight;
class TokenAPIServiceProtocol;
class TokenFileStorageProtocol;

// Trades a code, a refresh token or a recovery token for a new token set, stored before it is returned.
class TokenRepositoryProtocol
{
public:
    virtual ~TokenRepositoryProtocol() = default;
    virtual QCoro::Task<TokenDataModel> fetchToken(QString authCode) = 0;
    // One refresh at a time for the whole client: a call made while one runs sends nothing
    // and gets that refresh's outcome (tokens or error), whatever tokens it was given.
    virtual QCoro::Task<TokenDataModel> refreshToken(QString accessToken, QString refreshToken) = 0;
    virtual QCoro::Task<TokenDataModel> recoverToken(QString recoveryToken) = 0;
};

// Every new set goes to the keychain and to the backup file (failures there are ignored);
// the recovery token is only returned.
class TokenRepository final : public TokenRepositoryProtocol
{
public:
    TokenRepository(TokenAPIServiceProtocol &tokenAPIService, KeyChainStorageProtocol &keyChainStorage,
                    TokenFileStorageProtocol &tokenFileStorage);
    ~TokenRepository() override;

    QCoro::Task<TokenDataModel> fetchToken(QString authCode) override;
    QCoro::Task<TokenDataModel> refreshToken(QString accessToken, QString refreshToken) override;
    QCoro::Task<TokenDataModel> recoverToken(QString recoveryToken) override;

private:
    QCoro::Task<TokenDataModel> store(TokenResponse reply);

    TokenAPIServiceProtocol &m_tokenAPIService;
    KeyChainStorageProtocol &m_keyChainStorage;
    TokenFileStorageProtocol &m_tokenFileStorage;
    std::shared_ptr<RefreshFlight> m_runningRefresh; // none while no refresh runs
};
