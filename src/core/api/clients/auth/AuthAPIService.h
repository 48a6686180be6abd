#pragma once

#include <QString>
#include <memory>

#include <qcorotask.h>

#include "core/model/SignInRecords.h"
#include "core/model/TokenRecords.h"

class APISession;
class GatewayServiceProtocol;

// The sign-in links, e-mail sign-in, the private account pages and logout.
class AuthAPIServiceProtocol
{
public:
    virtual ~AuthAPIServiceProtocol() = default;
    virtual QCoro::Task<AuthLinksResponse> fetchAuthLinks() = 0;
    virtual QCoro::Task<AuthCodeResponse> auth(QString email, QString password) = 0;
    virtual QCoro::Task<TwoFactorAuthLinkResponse> fetchTwoFactorAuthLinks(QString accessToken) = 0;
    virtual QCoro::Task<PrivateLinkResponse> fetchReferralPageLink(QString accessToken) = 0;
    // Any 2xx is a success whatever the body; never an APIError.
    virtual QCoro::Task<> logout(QString accessToken) = 0;
};

class AuthAPIService final : public AuthAPIServiceProtocol
{
public:
    AuthAPIService(std::unique_ptr<APISession> session, GatewayServiceProtocol &gatewayService);
    ~AuthAPIService() override;

    QCoro::Task<AuthLinksResponse> fetchAuthLinks() override;
    QCoro::Task<AuthCodeResponse> auth(QString email, QString password) override;
    QCoro::Task<TwoFactorAuthLinkResponse> fetchTwoFactorAuthLinks(QString accessToken) override;
    QCoro::Task<PrivateLinkResponse> fetchReferralPageLink(QString accessToken) override;
    QCoro::Task<> logout(QString accessToken) override;

private:
    std::unique_ptr<APISession> m_session;
    GatewayServiceProtocol &m_gatewayService;
};

// Trades a one-time code (or a recovery token) for a token set, and refreshes the set.
class TokenAPIServiceProtocol
{
public:
    virtual ~TokenAPIServiceProtocol() = default;
    virtual QCoro::Task<TokenResponse> fetchToken(QString authCode) = 0;
    virtual QCoro::Task<TokenResponse> refreshToken(QString accessToken, QString refreshToken) = 0;
    virtual QCoro::Task<TokenResponse> recoverToken(QString recoveryToken) = 0;
};

class TokenAPIService final : public TokenAPIServiceProtocol
{
public:
    TokenAPIService(std::unique_ptr<APISession> session, GatewayServiceProtocol &gatewayService);
    ~TokenAPIService() override;

    QCoro::Task<TokenResponse> fetchToken(QString authCode) override;
    QCoro::Task<TokenResponse> refreshToken(QString accessToken, QString refreshToken) override;
    // The recovery token goes out as a one-time code.
    QCoro::Task<TokenResponse> recoverToken(QString recoveryToken) override;

private:
    std::unique_ptr<APISession> m_session;
    GatewayServiceProtocol &m_gatewayService;
};
