/*
 * Implements the sign-in and token API services. Each method builds the endpoint description from
 * its arguments and hands it to the owned session together with the gateway's base URL. The URL is
 * read on every call, so a gateway change takes effect on the next request. Both services own
 * their session but only refer to the gateway service, which must outlive them.
 */
#include "core/api/clients/auth/AuthAPIService.h"

#include "core/api/clients/auth/AuthTargetType.h"
#include "core/api/clients/EndpointCall.h"
#include "core/gateway/GatewayServiceProtocol.h"

AuthAPIService::AuthAPIService(std::unique_ptr<APISession> session, GatewayServiceProtocol &gatewayService)
    : m_session(std::move(session)), m_gatewayService(gatewayService)
{
}

// Defined here, where APISession is a complete type, because the unique_ptr needs the full type to
// delete it.
AuthAPIService::~AuthAPIService() = default;

QCoro::Task<AuthLinksResponse> AuthAPIService::fetchAuthLinks()
{
    // No input is needed; the target is the empty AuthLinks case.
    return performAt<AuthLinksResponse>(*m_session, m_gatewayService.baseURL(),
                                        AuthTargetType{AuthTargetType::AuthLinks{}}.target());
}

QCoro::Task<AuthCodeResponse> AuthAPIService::auth(QString email, QString password)
{
    return performAt<AuthCodeResponse>(*m_session, m_gatewayService.baseURL(),
                                       AuthTargetType{AuthTargetType::Auth{{std::move(email), std::move(password)}}}.target());
}

QCoro::Task<TwoFactorAuthLinkResponse> AuthAPIService::fetchTwoFactorAuthLinks(QString accessToken)
{
    return performAt<TwoFactorAuthLinkResponse>(
        *m_session, m_gatewayService.baseURL(),
        AuthTargetType{AuthTargetType::TwoFactorAuthLink{std::move(accessToken)}}.target());
}

QCoro::Task<PrivateLinkResponse> AuthAPIService::fetchReferralPageLink(QString accessToken)
{
    return performAt<PrivateLinkResponse>(*m_session, m_gatewayService.baseURL(),
                                          AuthTargetType{AuthTargetType::ReferralPage{std::move(accessToken)}}.target());
}

// Uses the no-response path, so the reply body is never decoded.
QCoro::Task<> AuthAPIService::logout(QString accessToken)
{
    return performWithoutResponseAt(*m_session, m_gatewayService.baseURL(),
                                    AuthTargetType{AuthTargetType::Logout{std::move(accessToken)}}.target());
}

TokenAPIService::TokenAPIService(std::unique_ptr<APISession> session, GatewayServiceProtocol &gatewayService)
    : m_session(std::move(session)), m_gatewayService(gatewayService)
{
}

TokenAPIService::~TokenAPIService() = default;

QCoro::Task<TokenResponse> TokenAPIService::fetchToken(QString authCode)
{
    return performAt<TokenResponse>(*m_session, m_gatewayService.baseURL(),
                                    TokenTargetType{TokenTargetType::Token{std::move(authCode)}}.target());
}

// The Refresh case carries accessToken, but only the refresh token is put into the body (see
// TokenTargetType::target).
QCoro::Task<TokenResponse> TokenAPIService::refreshToken(QString accessToken, QString refreshToken)
{
    return performAt<TokenResponse>(
        *m_session, m_gatewayService.baseURL(),
        TokenTargetType{TokenTargetType::Refresh{std::move(accessToken), std::move(refreshToken)}}.target());
}

// Reaches /v1/token through fetchToken, with the recovery token sent under auth_code.
QCoro::Task<TokenResponse> TokenAPIService::recoverToken(QString recoveryToken)
{
    return fetchToken(std::move(recoveryToken));
}
