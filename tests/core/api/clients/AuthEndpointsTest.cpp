/*
 * Checks request shapes and error types of the auth and token clients against the local service.
 * Recovery and code exchange send the same body keys to /v1/token with the recovery token as
 * auth_code. Refresh carries the access token nowhere. A rejected code decodes to an APIError,
 * while logout surfaces the raw HTTP 401. A gateway switch applies only to calls started after it.
 */
#include <gtest/gtest.h>

#include "ClientsFixture.h"
#include "core/api/clients/auth/AuthAPIService.h"
#include "core/model/APIError.h"
#include "tests/support/Harness.h"

namespace {

class AuthEndpointsTest : public ClientsFixture
{
public:
    void SetUp() override
    {
        ClientsFixture::SetUp();
        auth = std::make_unique<AuthAPIService>(newSession(), gateway);
        token = std::make_unique<TokenAPIService>(newSession(), gateway);
    }
    std::unique_ptr<AuthAPIService> auth;
    std::unique_ptr<TokenAPIService> token;
};

} // namespace

TEST_F(AuthEndpointsTest, RecoveryGoesOutAsTheSameRequestAsACodeExchange)
{
    ASSERT_TRUE(awaitOutcome(token->recoverToken(tokens.recoveryToken)).ok());
    // Only finished is checked: a made-up code need not succeed, just send its request.
    ASSERT_TRUE(awaitOutcome(token->fetchToken(QStringLiteral("some-code"))).finished);
    const auto sent = sim->requests(QStringLiteral("/v1/token"));
    ASSERT_EQ(sent.size(), 2);
    EXPECT_EQ(bodyObject(sent[0]).keys(), bodyObject(sent[1]).keys());
    EXPECT_EQ(bodyObject(sent[0]).value(QStringLiteral("auth_code")).toString(), tokens.recoveryToken);
    EXPECT_EQ(sent[0].method, sent[1].method);
}

TEST_F(AuthEndpointsTest, RefreshCarriesNoAccessTokenAnywhere)
{
    ASSERT_TRUE(awaitOutcome(token->refreshToken(tokens.accessToken, tokens.refreshToken)).ok());
    const SimRequest refresh = onlyRequest(QStringLiteral("/v1/refresh"));
    EXPECT_FALSE(refresh.body.contains(tokens.accessToken.toUtf8()));
    for (const auto &[name, value] : refresh.headers)
        EXPECT_FALSE(value.contains(tokens.accessToken.toUtf8())) << name.toStdString();
}

TEST_F(AuthEndpointsTest, ErrorBodyIsTheServiceErrorExceptOnLogout)
{
    const auto refused = awaitOutcome(token->fetchToken(QStringLiteral("spent-code")));
    ASSERT_TRUE(refused.errorAs<APIError>());
    EXPECT_EQ(refused.errorAs<APIError>()->code(), APIError::ErrorCode::unauthorized);

    // With the interceptor's access token cleared, the service refuses the logout with 401.
    interceptor->accessToken.clear();
    const auto logout = awaitOutcome(auth->logout(tokens.accessToken));
    ASSERT_TRUE(logout.errorAs<HTTPClientError>());
    EXPECT_EQ(logout.errorAs<HTTPClientError>()->responseCode(), 401);
}

TEST_F(AuthEndpointsTest, AGatewaySwitchTakesEffectAtTheNextCall)
{
    // The first call is held 200 ms and the base is switched meanwhile; it still went to gateway
    // 0, and only the next call uses gateway 1.
    sim->setFault(QStringLiteral("/v1/auth-links"), FaultPlan{.delay = 200ms, .times = 1});
    auto first = auth->fetchAuthLinks();
    gateway.base = gatewayBase(1);
    ASSERT_TRUE(awaitOutcome(std::move(first)).ok());
    ASSERT_TRUE(awaitOutcome(auth->fetchAuthLinks()).ok());
    const auto sent = sim->requests(QStringLiteral("/v1/auth-links"));
    ASSERT_EQ(sent.size(), 2);
    EXPECT_EQ(sent[0].gateway, 0);
    EXPECT_EQ(sent[1].gateway, 1);
}
