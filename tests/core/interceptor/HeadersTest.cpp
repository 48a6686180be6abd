/*
 * Checks which headers the shared interceptor puts on outgoing requests by reading them back from
 * the requests the local service recorded. A parameterised table covers the device headers and
 * which bearer token, if any, each path gets. Further tests cover the stored original address,
 * which only the gateway list receives. The last group covers how tokens held in only one of the
 * keychain and the backup file are copied to the other before sending, and what happens when the
 * keychain cannot be read.
 */
#include <gtest/gtest.h>

#include "ClientStackFixture.h"

namespace {

// Which stored token the case expects after "Bearer " in Authorization; none means the header must
// be absent.
enum class Credential { access, refresh, none };

// One row of the header table; name becomes the test name's suffix through the instantiation's
// name generator.
struct HeaderCase
{
    const char *name;
    const char *path;
    // Selects the POST helper with a refresh-token JSON body instead of a plain GET.
    bool post;
    Credential credential;
};

class InterceptorHeaders : public ClientStackFixture, public testing::WithParamInterface<HeaderCase>
{
};

} // namespace

TEST_P(InterceptorHeaders, StampsDeviceHeadersAndTheBearerThePathCallsFor)
{
    const auto &[name, path, post, credential] = GetParam();
    // signIn stores tokens in both the keychain and the backup, so the interceptor has credentials
    // to attach.
    const SimTokens::TokenSet tokens = signIn();
    const auto session = newSession();
    // The body is built by concatenating onto the raw string, giving {"refresh_token":"<token>"}
    // as a QByteArray.
    if (post)
        this->post(*session, QLatin1String(path), R"({"refresh_token":")" + tokens.refreshToken.toUtf8() + "\"}");
    else
        get(*session, QLatin1String(path));

    // Only the first recorded request is inspected, since later attempts on the same path could be
    // stamped differently.
    const auto sent = sim->requests(QLatin1String(path));
    ASSERT_FALSE(sent.isEmpty());
    const SimRequest &first = sent.first();
    EXPECT_EQ(first.header("User-Agent"), device->getDeviceModel().toUtf8());
    const auto deviceID = awaitOutcome(device->getDeviceID());
    ASSERT_TRUE(deviceID.ok());
    // A non-empty ID keeps the next comparison from passing on two empty values.
    EXPECT_FALSE(deviceID.value->isEmpty());
    EXPECT_EQ(first.header("Device-ID"), deviceID.value->toUtf8());
    switch (credential) {
    case Credential::access:
        EXPECT_EQ(first.header("Authorization"), "Bearer " + tokens.accessToken.toUtf8());
        break;
    case Credential::refresh:
        EXPECT_EQ(first.header("Authorization"), "Bearer " + tokens.refreshToken.toUtf8());
        break;
    case Credential::none:
        EXPECT_FALSE(first.hasHeader("Authorization"));
        break;
    }
    // originalIP is never set in these cases, so no path may carry X-Original-IP, the gateway list
    // included.
    EXPECT_FALSE(first.hasHeader("X-Original-IP"));
}

// gatewaysWithoutStoredIp shows the gateway list still gets the access token and no X-Original-IP
// while no address is stored.
INSTANTIATE_TEST_SUITE_P(Interceptor, InterceptorHeaders, testing::Values(
    HeaderCase{"protected", "/v1/statistics", false, Credential::access},
    HeaderCase{"myIp", "/v1/my-ip", false, Credential::access},
    HeaderCase{"refresh", "/v1/refresh", true, Credential::refresh},
    HeaderCase{"unprotected", "/v1/auth-links", false, Credential::none},
    HeaderCase{"gatewaysWithoutStoredIp", "/v1/api-gateways", false, Credential::access}),
    [](const auto &info) { return std::string(info.param.name); });

using InterceptorOriginalIP = ClientStackFixture;

TEST_F(InterceptorOriginalIP, OnlyTheGatewayListCarriesTheStoredAddress)
{
    signIn();
    // The address is set after signing in and before the session is made and either request is
    // sent.
    originalIP = QStringLiteral("203.0.113.9");
    const auto session = newSession();
    get(*session, QStringLiteral("/v1/api-gateways"));
    get(*session, QStringLiteral("/v1/statistics"));
    EXPECT_EQ(sim->requests(QStringLiteral("/v1/api-gateways")).value(0).header("X-Original-IP"), "203.0.113.9");
    EXPECT_FALSE(sim->requests(QStringLiteral("/v1/statistics")).value(0).hasHeader("X-Original-IP"));
}

using InterceptorReconciliation = ClientStackFixture;

// The keychain copy is deleted after signing in, leaving tokens only in the backup file; the
// request must still carry the access token and the keychain must hold it afterwards.
TEST_F(InterceptorReconciliation, TokensOnlyInTheBackupAreRestoredToTheKeychainAndSent)
{
    const SimTokens::TokenSet tokens = signIn();
    ASSERT_TRUE(awaitOutcome(keychain->deleteTokenDataModel()).ok());
    const auto session = newSession();
    EXPECT_EQ(get(*session, QStringLiteral("/v1/statistics")).statusCode, 200);
    EXPECT_EQ(sim->requests(QStringLiteral("/v1/statistics")).value(0).header("Authorization"),
              "Bearer " + tokens.accessToken.toUtf8());
    ASSERT_TRUE(keychainTokens());
    EXPECT_EQ(keychainTokens()->accessToken, tokens.accessToken);
}

// Mirror of the case above: the backup is emptied, and after one request it must hold the
// keychain's refresh token again.
TEST_F(InterceptorReconciliation, TokensOnlyInTheKeychainAreWrittenToTheBackup)
{
    const SimTokens::TokenSet tokens = signIn();
    backup->deleteTokens();
    const auto session = newSession();
    EXPECT_EQ(get(*session, QStringLiteral("/v1/statistics")).statusCode, 200);
    ASSERT_TRUE(backupTokens());
    EXPECT_EQ(backupTokens()->refreshToken, tokens.refreshToken);
}

TEST_F(InterceptorReconciliation, AnUnreadableKeychainSendsNoCredential)
{
    signIn();
    // Dropping the cache makes the next keychain read reach the secret store, which is set to fail
    // reads.
    keychain->clearCache();
    secrets.setFailure(SecretStoreError::Operation::Read, -25300);
    const auto session = newSession();
    get(*session, QStringLiteral("/v1/statistics"));
    const auto sent = sim->requests(QStringLiteral("/v1/statistics"));
    ASSERT_FALSE(sent.isEmpty());
    EXPECT_FALSE(sent.first().hasHeader("Authorization"));
    // The injected read failure stays in place until it is cleared with nullopt.
    secrets.setFailure(SecretStoreError::Operation::Read, std::nullopt);
}
