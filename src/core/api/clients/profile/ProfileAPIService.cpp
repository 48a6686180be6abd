/*
 * Runs the profile, referral-link and statistics calls through each service's own APISession. Each
 * method builds its description from the matching target type and sends it with performAt at the
 * URL the gateway service gives. For ProfileAPIService, the clock is read on every call, so the
 * "rt" header shows when that call was built. The session can be swapped by
 * invalidateConnectionsForIPCheck, using a recreator installed beforehand with
 * setSessionRecreator.
 */
#include "core/api/clients/profile/ProfileAPIService.h"

#include "core/api/clients/EndpointCall.h"
#include "core/api/clients/profile/ProfileTargetType.h"
#include "core/api/session/ProfileSessionInvalidationState.h"
#include "foundation/clock/Clock.h"
#include "core/gateway/GatewayServiceProtocol.h"

ProfileAPIService::ProfileAPIService(std::unique_ptr<APISession> session, GatewayServiceProtocol &gatewayService,
                                     Clock &clock)
    : m_session(std::move(session)), m_gatewayService(gatewayService), m_clock(clock)
{
}

ProfileAPIService::~ProfileAPIService() = default;

QCoro::Task<IPResponse> ProfileAPIService::getMyIP(QString accessToken)
{
    // Unlike the other calls, this goes to defaultGatewayURL() and not baseURL().
    return performAt<IPResponse>(*m_session, m_gatewayService.defaultGatewayURL(),
                                 ProfileTargetType{ProfileTargetType::MyIP{std::move(accessToken)}}.target(m_clock.now()));
}

QCoro::Task<StateResponse> ProfileAPIService::getState(QString accessToken)
{
    // The time comes from m_clock.now() at call time, not at construction.
    return performAt<StateResponse>(*m_session, m_gatewayService.baseURL(),
                                    ProfileTargetType{ProfileTargetType::State{std::move(accessToken)}}.target(m_clock.now()));
}

void ProfileAPIService::invalidateConnectionsForIPCheck()
{
    // Without a recreator nothing is recorded and the current session stays in use.
    if (!m_sessionRecreator)
        return;
    // Records the old session's identity before it is replaced, since m_session holds the new one
    // afterwards.
    ProfileSessionInvalidationState::shared().markInvalidated(m_session->identity());
    // the old session's calls end as cancellations when it goes
    m_session = m_sessionRecreator();
}

quint64 ProfileAPIService::sessionIdentity() const
{
    // Changes after each successful invalidateConnectionsForIPCheck, because identities come from
    // a counter.
    return m_session->identity();
}

void ProfileAPIService::setSessionRecreator(SessionRecreator recreator)
{
    // Replaces any earlier recreator; an empty function again turns invalidation into a no-op.
    m_sessionRecreator = std::move(recreator);
}

ReferralLinkAPIService::ReferralLinkAPIService(std::unique_ptr<APISession> session, GatewayServiceProtocol &gatewayService)
    : m_session(std::move(session)), m_gatewayService(gatewayService)
{
}

ReferralLinkAPIService::~ReferralLinkAPIService() = default;

QCoro::Task<ReferralLinkResponse> ReferralLinkAPIService::getReferralLink(QString accessToken)
{
    // No clock here: this target type adds no time header.
    return performAt<ReferralLinkResponse>(
        *m_session, m_gatewayService.baseURL(),
        ReferralLinkTargetType{ReferralLinkTargetType::ReferralLink{std::move(accessToken)}}.target());
}

StatisticsAPIService::StatisticsAPIService(std::unique_ptr<APISession> session, GatewayServiceProtocol &gatewayService)
    : m_session(std::move(session)), m_gatewayService(gatewayService)
{
}

StatisticsAPIService::~StatisticsAPIService() = default;

QCoro::Task<StatisticsResponse> StatisticsAPIService::fetchStatistics(QString accessToken)
{
    // Sent at baseURL(), like getState.
    return performAt<StatisticsResponse>(
        *m_session, m_gatewayService.baseURL(),
        StatisticsTargetType{StatisticsTargetType::Statistics{std::move(accessToken)}}.target());
}
