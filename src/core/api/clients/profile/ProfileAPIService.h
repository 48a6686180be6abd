#pragma once

#include <QString>
#include <functional>
#include <memory>

#include <qcorotask.h>

#include "core/model/AccountRecords.h"
#include "core/model/SignInRecords.h"
#include "core/model/StatisticsRecords.h"

class APISession;
class Clock;
class GatewayServiceProtocol;

// The public address the service sees and the account state; the session can be replaced so
// that the next address check opens new connections.
class ProfileAPIServiceProtocol
{
public:
    virtual ~ProfileAPIServiceProtocol() = default;
    // Always through the default gateway, whatever gateway is current.
    virtual QCoro::Task<IPResponse> getMyIP(QString accessToken) = 0;
    virtual QCoro::Task<StateResponse> getState(QString accessToken) = 0;
    // Records the session as invalidated, cancels its calls and puts a fresh one in its place.
    virtual void invalidateConnectionsForIPCheck() = 0;
};

class ProfileAPIService final : public ProfileAPIServiceProtocol
{
public:
    using SessionRecreator = std::function<std::unique_ptr<APISession>()>;

    // `clock` stamps the "rt" header.
    ProfileAPIService(std::unique_ptr<APISession> session, GatewayServiceProtocol &gatewayService, Clock &clock);
    ~ProfileAPIService() override;

    QCoro::Task<IPResponse> getMyIP(QString accessToken) override;
    QCoro::Task<StateResponse> getState(QString accessToken) override;
    // Does nothing until a recreator is installed.
    void invalidateConnectionsForIPCheck() override;
    void setSessionRecreator(SessionRecreator recreator);

    // The identity of the session calls start on now.
    quint64 sessionIdentity() const;

private:
    std::unique_ptr<APISession> m_session;
    GatewayServiceProtocol &m_gatewayService;
    Clock &m_clock;
    SessionRecreator m_sessionRecreator;
};

// The user's referral link.
class ReferralLinkAPIServiceProtocol
{
public:
    virtual ~ReferralLinkAPIServiceProtocol() = default;
    virtual QCoro::Task<ReferralLinkResponse> getReferralLink(QString accessToken) = 0;
};

class ReferralLinkAPIService final : public ReferralLinkAPIServiceProtocol
{
public:
    ReferralLinkAPIService(std::unique_ptr<APISession> session, GatewayServiceProtocol &gatewayService);
    ~ReferralLinkAPIService() override;

    QCoro::Task<ReferralLinkResponse> getReferralLink(QString accessToken) override;

private:
    std::unique_ptr<APISession> m_session;
    GatewayServiceProtocol &m_gatewayService;
};

// The usage statistics of the last week.
class StatisticsAPIServiceProtocol
{
public:
    virtual ~StatisticsAPIServiceProtocol() = default;
    virtual QCoro::Task<StatisticsResponse> fetchStatistics(QString accessToken) = 0;
};

class StatisticsAPIService final : public StatisticsAPIServiceProtocol
{
public:
    StatisticsAPIService(std::unique_ptr<APISession> session, GatewayServiceProtocol &gatewayService);
    ~StatisticsAPIService() override;

    QCoro::Task<StatisticsResponse> fetchStatistics(QString accessToken) override;

private:
    std::unique_ptr<APISession> m_session;
    GatewayServiceProtocol &m_gatewayService;
};
