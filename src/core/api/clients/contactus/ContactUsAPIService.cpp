/*
 * Sends the support requests against the gateway's base URL as it is at call time. Account
 * deletion goes through the decoding path. The problem report is sent as a multipart form, and the
 * feature suggestion as the JSON request its target describes; both go through submit, which
 * yields no reply value.
 */
#include "core/api/clients/contactus/ContactUsAPIService.h"

#include "core/api/clients/contactus/ContactUsTargetType.h"
#include "core/api/clients/EndpointCall.h"
#include "core/gateway/GatewayServiceProtocol.h"

namespace {

// One part per field in this order; an absent optional field has no part, an empty one an empty part.
MultipartFormData reportForm(const ReportIssue &report)
{
    MultipartFormData form;
    const auto add = [&form](const char *name, const QString &value) {
        form.append(MultipartPart{QString::fromLatin1(name), value.toUtf8(), {}, {}});
    };
    add("email", report.email);
    add("type", report.type);
    add("message", report.message);
    // For example, a report with a country but no errorMessage or provider yields four parts:
    // email, type, message and country.
    if (report.errorMessage)
        add("errorMessage", *report.errorMessage);
    if (report.country)
        add("country", *report.country);
    if (report.internetProvider)
        add("internetProvider", *report.internetProvider);
    return form;
}

} // namespace

ContactUsAPIService::ContactUsAPIService(std::unique_ptr<APISession> session, GatewayServiceProtocol &gatewayService)
    : m_session(std::move(session)), m_gatewayService(gatewayService)
{
}

ContactUsAPIService::~ContactUsAPIService() = default;

QCoro::Task<ContactUsResponse> ContactUsAPIService::deleteAccount(QString accessToken)
{
    return performAt<ContactUsResponse>(*m_session, m_gatewayService.baseURL(),
                                        ContactUsTargetType{ContactUsTargetType::DeleteAccount{std::move(accessToken)}}.target());
}

QCoro::Task<> ContactUsAPIService::reportIssue(ReportIssue request)
{
    // Only target.path is taken from this target; the request body comes from reportForm.
    const TargetType target = ContactUsTargetType{ContactUsTargetType::ReportIssueCase{request}}.target();
    // request was copied into the target above and is read again here, so it must not be moved
    // before this line.
    return m_session->submit(APIRequest::multipart(m_gatewayService.baseURL() + target.path, reportForm(request)));
}

QCoro::Task<> ContactUsAPIService::suggestFeature(QString email, QString message)
{
    const TargetType target =
        ContactUsTargetType{ContactUsTargetType::SuggestFeature{std::move(email), std::move(message)}}.target();
    // Unlike the report, the whole target, not just its path, is passed to APIRequest::from.
    return m_session->submit(APIRequest::from(target, m_gatewayService.baseURL() + target.path));
}
