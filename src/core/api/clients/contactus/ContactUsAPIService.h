#pragma once

#include <QString>
#include <memory>

#include <qcorotask.h>

#include "core/api/clients/contactus/ContactUsResponse.h"
#include "core/api/clients/contactus/ReportIssue.h"

class APISession;
class GatewayServiceProtocol;

// The support requests, against the current gateway.
class ContactUsAPIServiceProtocol
{
public:
    virtual ~ContactUsAPIServiceProtocol() = default;
    virtual QCoro::Task<ContactUsResponse> deleteAccount(QString accessToken) = 0;
    // Any 2xx, with a body or without, is sent; anything else fails (as an APIError when the
    // body is one). Neither call is logged by the pipeline.
    virtual QCoro::Task<> reportIssue(ReportIssue request) = 0;
    virtual QCoro::Task<> suggestFeature(QString email, QString message) = 0;
};

class ContactUsAPIService final : public ContactUsAPIServiceProtocol
{
public:
    ContactUsAPIService(std::unique_ptr<APISession> session, GatewayServiceProtocol &gatewayService);
    ~ContactUsAPIService() override;

    QCoro::Task<ContactUsResponse> deleteAccount(QString accessToken) override;
    QCoro::Task<> reportIssue(ReportIssue request) override;
    QCoro::Task<> suggestFeature(QString email, QString message) override;

private:
    std::unique_ptr<APISession> m_session;
    GatewayServiceProtocol &m_gatewayService;
};
