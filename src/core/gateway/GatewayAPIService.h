#pragma once

#include <memory>

#include <qcorotask.h>

#include "core/api/session/CancellationToken.h"
#include "core/model/GatewayRecords.h"

class APISession;
class Clock;

class GatewayAPIServiceProtocol
{
public:
    virtual ~GatewayAPIServiceProtocol() = default;
    virtual QCoro::Task<GatewayResponse> fetchGateways() = 0;
};

// Asks the default gateway for the list, up to three times, a second apart.
class GatewayAPIService final : public GatewayAPIServiceProtocol
{
public:
    static constexpr int attempts = 3;

    GatewayAPIService(std::unique_ptr<APISession> session, QString baseURL, Clock &clock);
    ~GatewayAPIService() override;

    // The last attempt's error when all three fail; TaskCancellationError when the service goes
    // while it waits between attempts.
    QCoro::Task<GatewayResponse> fetchGateways() override;

private:
    std::unique_ptr<APISession> m_session;
    QString m_baseURL;
    Clock &m_clock;
    CancellationToken m_lifetime; // cancelled on destruction
};
