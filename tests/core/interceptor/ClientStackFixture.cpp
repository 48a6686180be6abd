/*
 * Builds the authenticated client stack for interceptor tests. It sets up keychain and backup
 * token storage, a saved device ID, three simulated gateways, an authentication interceptor, and
 * the token and auth clients and repositories the interceptor uses. Every session shares the
 * interceptor and trusts the simulator's CA. TearDown waits for refresh-failure hand-offs to end
 * before releasing the objects they use.
 */
#include "ClientStackFixture.h"

#include <QSslCertificate>

void ClientStackFixture::SetUp()
{
    SimFixture::SetUp();
    home = std::make_unique<TempHome>();
    keychain = std::make_unique<KeyChainStorage>(secrets);
    backup = std::make_unique<TokenFileStorage>(home->path());
    device = std::make_unique<DeviceService>(*keychain);
    // The device ID is saved before the interceptor exists, and SetUp stops here if saving fails.
    ASSERT_TRUE(awaitOutcome(device->saveDeviceID()).ok());
    // Gateways 0 and 1 are listed with 0 as current, and gateway 2 is the default.
    gateways.listed = {gatewayBase(0), gatewayBase(1)};
    gateways.current = gatewayBase(0);
    gateways.defaultURL = gatewayBase(2);
    makeInterceptor(*interceptorClock);
}

// Kept apart from SetUp so a test can rebuild the stack on another clock. The clients and
// repositories are recreated too, because their sessions hold this interceptor.
void ClientStackFixture::makeInterceptor(Clock &clock)
{
    interceptor = std::make_shared<AuthenticationInterceptor>(
        *keychain, *device, [this] { return originalIP; }, 3, std::chrono::milliseconds(500), clock);
    tokenAPI = std::make_unique<TokenAPIService>(newSession(), gateways);
    authAPI = std::make_unique<AuthAPIService>(newSession(), gateways);
    tokenRepository = std::make_unique<TokenRepository>(*tokenAPI, *keychain, *backup);
    authRepository = std::make_unique<AuthRepository>(*authAPI, *keychain, *backup);
    interceptor->setTokenRepository(tokenRepository.get());
    interceptor->setTokenFileStorage(backup.get());
    interceptor->setGatewayService(&gateways);
    // The counters bracket the logout so TearDown can wait until every started hand-off has ended.
    interceptor->setOnRefreshTokenFailed([this]() -> QCoro::Task<> {
        ++handoffsStarted;
        co_await authRepository->logout();
        ++handoffsEnded;
    });
}

void ClientStackFixture::TearDown()
{
    // let queued hand-offs start, and end (a logout waits out the keychain's read retries), before
    // their owners go
    pumpEvents();
    EXPECT_TRUE(waitUntil([this] { return handoffsEnded == handoffsStarted; }));
    // Repositories go before the clients they call, and the clients before the interceptor their
    // sessions hold.
    authRepository.reset();
    tokenRepository.reset();
    authAPI.reset();
    tokenAPI.reset();
    interceptor.reset();
    device.reset();
    SimFixture::TearDown();
}

std::unique_ptr<APISession> ClientStackFixture::newSession(std::chrono::milliseconds attemptTimeout) const
{
    SessionConfiguration configuration;
    configuration.extraCaCertificates = QSslCertificate::fromPath(sim->caCertificatePath());
    configuration.attemptTimeout = attemptTimeout;
    return std::make_unique<APISession>(configuration, interceptor);
}

QString ClientStackFixture::gatewayBase(int index) const
{
    return sim->gatewayUrl(index).toString();
}

SimTokens::TokenSet ClientStackFixture::signIn()
{
    SimTokens &issuer = serviceTokens();
    // Signs in through the simulator's token issuer and saves the same tokens to both the keychain
    // and the backup file.
    const SimTokens::TokenSet set = *issuer.exchange(issuer.issueSignInCode(QStringLiteral("user@example.com")), {});
    const TokenDataModel model{set.accessToken, set.refreshToken, std::nullopt, set.email};
    EXPECT_TRUE(awaitOutcome(keychain->saveTokenDataModel(model)).ok());
    backup->saveTokens(model);
    return set;
}

std::optional<TokenDataModel> ClientStackFixture::keychainTokens()
{
    // Clearing the cache forces a real keychain read, so the result reflects what is stored.
    keychain->clearCache();
    return awaitOutcome(keychain->getTokenDataModel()).value.value_or(std::nullopt);
}

std::optional<TokenDataModel> ClientStackFixture::backupTokens()
{
    return backup->getTokens();
}

HTTPResponse ClientStackFixture::get(APISession &session, const QString &path)
{
    // A failed send yields a default-constructed response instead of an error.
    return awaitOutcome(session.send(APIRequest{url(path)})).value.value_or(HTTPResponse{});
}

HTTPResponse ClientStackFixture::post(APISession &session, const QString &path, const QByteArray &json)
{
    APIRequest request{url(path), HttpMethod::post, {{QStringLiteral("Content-Type"), QStringLiteral("application/json")}}, json};
    return awaitOutcome(session.send(std::move(request))).value.value_or(HTTPResponse{});
}
