/*
 * Declares the interface for fetching the location catalogue and requesting tunnel credentials,
 * and its session-backed implementation. The implementation owns its APISession and holds the
 * gateway service by reference. Connect calls accept a cancellation token, which defaults to an
 * empty one, and pass it down to the session.
 */
#pragma once

#include <QString>
#include <memory>

#include <qcorotask.h>

#include "core/api/session/CancellationToken.h"
#include "core/model/CityRecords.h"
#include "core/model/ConnectionState.h"
#include "core/model/ConnectRecords.h"
#include "core/model/ServerObject.h"

class APISession;
class GatewayServiceProtocol;

// The catalogue of locations and the credentials of one tunnel.
class ServersAPIServiceProtocol
{
public:
    virtual ~ServersAPIServiceProtocol() = default;
    // Takes no access token.
    virtual QCoro::Task<CitiesResponse> fetchCities() = 0;
    // Sent through the best gateway for `serverObject`; `token` aborts it as a cancellation.
    virtual QCoro::Task<ConnectResponse> connect(QString accessToken, bool isFastest,
                                                 ServerObjectPtr serverObject,
                                                 LocationForConnect connectTo, CancellationToken token = {}) = 0;
};

class ServersAPIService final : public ServersAPIServiceProtocol
{
public:
    ServersAPIService(std::unique_ptr<APISession> session, GatewayServiceProtocol &gatewayService);
    ~ServersAPIService() override;

    QCoro::Task<CitiesResponse> fetchCities() override;
    // Repeats the default argument. A call through a base pointer uses the default declared in the
    // protocol.
    QCoro::Task<ConnectResponse> connect(QString accessToken, bool isFastest, ServerObjectPtr serverObject,
                                         LocationForConnect connectTo, CancellationToken token = {}) override;

private:
    // Owned; released with the service.
    std::unique_ptr<APISession> m_session;
    GatewayServiceProtocol &m_gatewayService;
};
