/*
 * Declares the catalogue and connect repository interface and its implementation, which holds a
 * servers API service and keychain storage by reference. Callers pass no access token; the
 * repository supplies it. Results come back as domain types, not wire records.
 */
#pragma once

#include <QList>
#include <memory>

#include <qcorotask.h>

#include "core/api/session/CancellationToken.h"
#include "core/model/CityRecords.h"
#include "core/model/ConnectionState.h"
#include "core/model/ConnectRecords.h"
#include "core/model/ServerObject.h"

class KeyChainStorageProtocol;
class ServersAPIServiceProtocol;

// The catalogue as domain records, and connection credentials with the stored access token.
class ServersRepositoryProtocol
{
public:
    virtual ~ServersRepositoryProtocol() = default;
    virtual QCoro::Task<QList<City>> fetchCities() = 0;
    // `token` is passed to the service call. An empty default token lets callers ignore
    // cancellation.
    virtual QCoro::Task<ConnectModel> connect(bool isFastest, ServerObjectPtr serverObject,
                                              LocationForConnect connectTo, CancellationToken token = {}) = 0;
};

class ServersRepository final : public ServersRepositoryProtocol
{
public:
    ServersRepository(ServersAPIServiceProtocol &serversAPIService, KeyChainStorageProtocol &keyChainStorage);

    QCoro::Task<QList<City>> fetchCities() override;
    QCoro::Task<ConnectModel> connect(bool isFastest, ServerObjectPtr serverObject,
                                      LocationForConnect connectTo, CancellationToken token = {}) override;

private:
    // Not owned; must outlive the repository.
    ServersAPIServiceProtocol &m_serversAPIService;
    // Source of the access token read on each connect.
    KeyChainStorageProtocol &m_keyChainStorage;
};
