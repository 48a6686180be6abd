#pragma once

#include <QString>
#include <memory>

#include <qcorotask.h>

#include "foundation/async/Lifetime.h"
#include "core/model/TokenRecords.h"

class KeyChainStorageProtocol;
class RefreshFlight;
class TokenAPIServiceProtocol;
class TokenFileStorageProtocol;

// Trades a code, a refresh token or a recovery token for a new token set, stored before it is returned.
class TokenRepositoryProtocol
{
public:
    // While one lives (a logout is deleting the tokens), a refresh asked for fails with
    // BlockedRequestError and sends nothing: its reply would bring the tokens back.
    class RefreshHold
    {
    public:
        explicit RefreshHold(TokenRepositoryProtocol &repository)
            : m_repository(repository), m_alive(repository.m_lifetime.guard())
        {
            m_repository.holdRefreshes();
        }
        // a logout ending after the container went has no repository left to release
        ~RefreshHold()
        {
            if (m_alive)
                m_repository.releaseRefreshes();
        }
        RefreshHold(const RefreshHold &) = delete;
        RefreshHold &operator=(const RefreshHold &) = delete;

    private:
        TokenRepositoryProtocol &m_repository;
        QPointer<const QObject> m_alive;
    };

    virtual ~TokenRepositoryProtocol() = default;
    virtual QCoro::Task<TokenDataModel> fetchToken(QString authCode) = 0;
    // One refresh at a time for the whole client: a call made while one runs sends nothing
    // and gets that refresh's outcome (tokens or error), whatever tokens it was given.
    virtual QCoro::Task<TokenDataModel> refreshToken(QString accessToken, QString refreshToken) = 0;
    virtual QCoro::Task<TokenDataModel> recoverToken(QString recoveryToken) = 0;
    // Returns once no refresh runs, whoever started it; a refresh that succeeded has stored its tokens.
    virtual QCoro::Task<> waitUntilNoRefreshRuns() = 0;

protected:
    virtual void holdRefreshes() = 0;
    virtual void releaseRefreshes() = 0;

private:
    // a hold of a logout that ended for its container going is released after the repository went
    Lifetime m_lifetime;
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
    QCoro::Task<> waitUntilNoRefreshRuns() override;

protected:
    void holdRefreshes() override { ++m_refreshHolds; }
    void releaseRefreshes() override { --m_refreshHolds; }

private:
    QCoro::Task<TokenDataModel> store(TokenResponse reply);

    TokenAPIServiceProtocol &m_tokenAPIService;
    KeyChainStorageProtocol &m_keyChainStorage;
    TokenFileStorageProtocol &m_tokenFileStorage;
    std::shared_ptr<RefreshFlight> m_runningRefresh; // none while no refresh runs
    int m_refreshHolds = 0;
};
