/*
 * Maps the three support cases to their paths and methods; only the feature suggestion carries a
 * JSON body.
 */
#include "core/api/clients/contactus/ContactUsTargetType.h"

#include "core/api/clients/Endpoints.h"

TargetType ContactUsTargetType::target() const
{
    return std::visit(
        Overloaded{
            [](const DeleteAccount &) { return bodiless(QStringLiteral("/v1/account/delete-request"), HttpMethod::post); },
            // the form's content type, with its boundary, is set when the form is sent
            [](const ReportIssueCase &) { return bodiless(QStringLiteral("/v1/issue-reports"), HttpMethod::post, {}); },
            [](const SuggestFeature &c) {
                // The body is {email, message} exactly as given, with empty strings kept.
                return withJsonBody(QStringLiteral("/v1/feature-suggestions"),
                                    {{QStringLiteral("email"), c.email}, {QStringLiteral("message"), c.message}});
            },
        },
        endpoint);
}
