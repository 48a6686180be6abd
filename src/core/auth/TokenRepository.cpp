#include "core/auth/TokenRepository.h"

#include <qcorosignal.h>

#include "core/api/clients/auth/AuthAPIService.h"
#include "core/auth/RefreshFlight.h"
#include "core/interceptor/BlockedRequestError.h"
#include "core/tokens/KeyChainStorageProtocol.h"
#include "core/tokens/TokenFileStorageProtocol.h"
#include "foundation/async/ContainerGone.h"

TokenRepository::TokenRepository(TokenAPIServiceProtocol &tokenAPIService, KeyChainStorageProtocol &keyChainStorage,
                                 TokenFileStorageProtocol &tokenFileStorage)
    : m_tokenAPIService(tokenAPIService)
    , m_keyChainStorage(keyChainStorage)
    , m_tokenFileStorage(tokenFileStorage)
{
}

TokenRepository::~TokenRepository() = default;

QCoro::Task<TokenDataModel> TokenRepository::fetchToken(QString authCode)
{
    const TokenResponse reply = co_await m_tokenAPIService.fetchToken(std::move(authCode));
    co_return co_await store(reply);
}

QCoro::Task<TokenDataModel> TokenRepository::refreshToken(QString accessToken, QString refreshToken)
{
    if (m_refreshHolds > 0)
        throw BlockedRequestError();
    // A service that rotates refresh tokens refuses one sent twice, and that refusal signs
    // the user out: so the scheduler, the socket and the interceptor share one refresh.
    // the slot empties before the flight finishes: one found there is still under way
    if (const std::shared_ptr<RefreshFlight> running = m_runningRefresh) {
        co_await qCoro(running.get(), &RefreshFlight::finished);
        co_return running->outcome();
    }
    const auto flight = std::make_shared<RefreshFlight>();
    m_runningRefresh = flight;
    std::optional<TokenDataModel> tokens;
    std::exception_ptr error;
    try {
        const TokenResponse reply = co_await m_tokenAPIService.refreshToken(std::move(accessToken), std::move(refreshToken));
        tokens = co_await store(reply);
    } catch (const ContainerGone &) {
        // the waiters that joined this refresh end with it
        flight->finish(std::nullopt, std::current_exception());
        throw;
    } catch (...) {
        // whatever else went wrong, the refresh ends for everyone who joined it
        error = std::current_exception();
    }
    m_runningRefresh.reset();
    flight->finish(std::move(tokens), error);
    co_return flight->outcome();
}

QCoro::Task<> TokenRepository::waitUntilNoRefreshRuns()
{
    while (const std::shared_ptr<RefreshFlight> running = m_runningRefresh) {
        co_await qCoro(running.get(), &RefreshFlight::finished);
        // the refresh's own failure is not this wait's; its container going (no std::exception) is
        try {
            running->outcome();
        } catch (const std::exception &) {
        }
    }
}

QCoro::Task<TokenDataModel> TokenRepository::recoverToken(QString recoveryToken)
{
    const TokenResponse reply = co_await m_tokenAPIService.recoverToken(std::move(recoveryToken));
    co_return co_await store(reply);
}

QCoro::Task<TokenDataModel> TokenRepository::store(TokenResponse reply)
{
    const TokenDataModel model{reply.data.accessToken, reply.data.refreshToken, reply.data.recoveryToken,
                               reply.data.email};
    try {
        co_await m_keyChainStorage.saveTokenDataModel(model);
    } catch (const std::exception &) {
        // the backup file still gets them, and the next reconciliation restores the keychain
    }
    try {
        m_tokenFileStorage.saveTokens(model);
    } catch (...) {
    }
    co_return model;
}
