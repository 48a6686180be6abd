#pragma once

#include <memory>
#include <optional>

#include "core/api/clients/auth/AuthAPIService.h"
#include "core/api/session/APISession.h"
#include "core/auth/AuthRepository.h"
#include "core/auth/TokenRepository.h"
#include "core/device/DeviceService.h"
#include "core/interceptor/AuthenticationInterceptor.h"
#include "core/tokens/KeyChainStorage.h"
#include "core/tokens/TokenFileStorage.h"
#include "platform/secretstore/InMemorySecretStore.h"
#include "SwitchingGatewayService.h"
#include "tests/support/Harness.h"
#include "tests/support/SimFixture.h"
#include "tools/servicesim/modules/SimTokens.h"

// The client's API stack as the container wires it, over the local service: keychain on an
// in-memory secret store, the backup file in a private home, the shared interceptor and the
// token and auth repositories. The logout hand-off runs the auth repository's logout and counts.
class ClientStackFixture : public SimFixture
{
public:
    void SetUp() override;
    void TearDown() override;

    // A session through the shared interceptor, trusting the test CA.
    std::unique_ptr<APISession> newSession(std::chrono::milliseconds attemptTimeout = std::chrono::seconds(2)) const;
    QString gatewayBase(int index) const;
    QString url(const QString &path) const { return gateways.current + path; }

    // Signs the default account in at the service and stores its tokens in both stores.
    SimTokens::TokenSet signIn();
    std::optional<TokenDataModel> keychainTokens();
    std::optional<TokenDataModel> backupTokens();
    SimTokens &serviceTokens() { return SimTokens::of(*sim); }

    // Sends a GET (or a POST with a JSON body) and waits for the outcome.
    HTTPResponse get(APISession &session, const QString &path);
    HTTPResponse post(APISession &session, const QString &path, const QByteArray &json = "{}");

    // The interceptor's clock (its retry delays); set before SetUp to give it another.
    Clock *interceptorClock = &Clock::system();
    std::unique_ptr<TempHome> home;
    InMemorySecretStore secrets;
    std::unique_ptr<KeyChainStorage> keychain;
    std::unique_ptr<TokenFileStorage> backup;
    std::unique_ptr<DeviceService> device;
    SwitchingGatewayService gateways;
    std::optional<QString> originalIP;
    std::shared_ptr<AuthenticationInterceptor> interceptor;
    std::unique_ptr<TokenAPIService> tokenAPI;
    std::unique_ptr<AuthAPIService> authAPI;
    std::unique_ptr<TokenRepository> tokenRepository;
    std::unique_ptr<AuthRepository> authRepository;
    int handoffsStarted = 0;
    int handoffsEnded = 0;

private:
    void makeInterceptor(Clock &clock);
};
