#include "core/gateway/GatewayAPIService.h"

#include <exception>

#include "core/api/clients/EndpointCall.h"
#include "core/api/session/APISession.h"
#include "foundation/clock/Clock.h"
#include "core/gateway/GatewayTargetType.h"
#include "core/vpn/CancellableWait.h"

using namespace std::chrono_literals;

GatewayAPIService::GatewayAPIService(std::unique_ptr<APISession> session, QString baseURL, Clock &clock)
    : m_session(std::move(session))
    , m_baseURL(std::move(baseURL))
    , m_clock(clock)
{
}

GatewayAPIService::~GatewayAPIService()
{
    m_lifetime.cancel();
}

QCoro::Task<GatewayResponse> GatewayAPIService::fetchGateways()
{
    // copies: a wait may end after this service is gone, and must then touch nothing of it
    const CancellationToken lifetime = m_lifetime;
    Clock &clock = m_clock;
    for (int attempt = 1;; ++attempt) {
        std::exception_ptr failure;
        try {
            TargetType target = GatewayTargetType{}.target(); // a named value: g++ 12 mishandles temporaries across co_await
            co_return co_await performAt<GatewayResponse>(*m_session, m_baseURL, std::move(target));
        } catch (const std::exception &) {
            failure = std::current_exception();
        }
        if (attempt == attempts)
            std::rethrow_exception(failure);
        co_await sleepOrThrow(clock, 1s, lifetime);
    }
}
