/*
 * Maps each auth and token endpoint case to its path, method, headers and body.
 */
#include "core/api/clients/auth/AuthTargetType.h"

#include "core/api/clients/Endpoints.h"

TargetType AuthTargetType::target() const
{
    return std::visit(
        Overloaded{
            [](const Auth &c) {
                // The only auth case with a body: the credentials are sent as a JSON POST.
                return withJsonBody(QStringLiteral("/v1/auth"), c.request.toJson());
            },
            [](const TwoFactorAuthLink &) {
                // A GET with no body; the access token carried by this case is not read here, and
                // the same holds for the referral and logout cases.
                return bodiless(QStringLiteral("/v1/private-links/two_factor_auth_setup"), HttpMethod::get);
            },
            [](const ReferralPage &) { return bodiless(QStringLiteral("/v1/private-links/referral"), HttpMethod::get); },
            [](const Logout &) { return bodiless(QStringLiteral("/v1/logout"), HttpMethod::post); },
            [](const AuthLinks &) { return bodiless(QStringLiteral("/v1/auth-links"), HttpMethod::get); },
        },
        endpoint);
}

TargetType TokenTargetType::target() const
{
    return std::visit(
        Overloaded{
            [](const Token &c) {
                return withJsonBody(QStringLiteral("/v1/token"), {{QStringLiteral("auth_code"), c.authCode}});
            },
            [](const Refresh &c) {
                // Only refresh_token goes into the body; the Refresh case's accessToken is not
                // read.
                return withJsonBody(QStringLiteral("/v1/refresh"), {{QStringLiteral("refresh_token"), c.refreshToken}});
            },
        },
        endpoint);
}
