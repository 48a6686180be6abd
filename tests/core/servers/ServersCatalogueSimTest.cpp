/*
 * Runs ServersService on the real ServersRepository and ServersAPIService against the local
 * simulated service that ClientsFixture provides. The catalogue fetch, the cache write and the
 * connect call therefore travel over a real session. SetUp builds the API on a new session and the
 * fixture's gateway, then builds the repository on that API and the fixture's keychain. Each test
 * makes its own ServersService, which starts fetching on construction, and waits with waitUntil
 * until the list fills.
 */
#include <gtest/gtest.h>

#include "core/api/clients/servers/ServersAPIService.h"
#include "core/api/clients/servers/ServersRepository.h"
#include "core/api/session/HTTPClientError.h"
#include "core/servers/ServersCache.h"
#include "core/servers/ServersService.h"
#include "tests/core/api/clients/ClientsFixture.h"
#include "tests/support/Harness.h"

namespace {

// The catalogue on the real repository, against the local service.
class ServersCatalogueSimTest : public ClientsFixture
{
public:
    void SetUp() override
    {
        // The base SetUp runs first, so the fixture's session source, gateway and keychain are
        // ready before the API and repository use them.
        ClientsFixture::SetUp();
        api = std::make_unique<ServersAPIService>(newSession(), gateway);
        repository = std::make_unique<ServersRepository>(*api, keychain);
    }

    TempHome home;
    // Declared after home, so the cache path is taken from a temporary folder that already exists.
    ServersCache cache{home.file(QStringLiteral("caches"))};
    std::unique_ptr<ServersAPIService> api;
    std::unique_ptr<ServersRepository> repository;
};

} // namespace

TEST_F(ServersCatalogueSimTest, TheServicesCitiesArePublishedInCodeOrderAndCached)
{
    ServersService service(*repository, cache);
    ASSERT_TRUE(waitUntil([&] { return !service.servers().isEmpty(); }));
    const auto &servers = service.servers();
    EXPECT_TRUE(std::is_sorted(servers.begin(), servers.end(),
                               [](const auto &a, const auto &b) { return a->cityCode() < b->cityCode(); }));
    // Lookup uses the lower-case city code as the service returns it.
    const ServerObjectPtr frankfurt = service.serverObject(QStringLiteral("fra"));
    ASSERT_NE(frankfurt, nullptr);
    EXPECT_TRUE(frankfurt->apiGateways() && !frankfurt->apiGateways()->isEmpty());
    // The cache written after the fetch holds as many entries as were published.
    EXPECT_EQ(cache.getServers()->size(), servers.size());
}

TEST_F(ServersCatalogueSimTest, ConnectCredentialsComeThroughTheRepository)
{
    ServersService service(*repository, cache);
    ASSERT_TRUE(waitUntil([&] { return !service.servers().isEmpty(); }));
    const auto outcome =
        awaitOutcome(service.connect(false, service.serverObject(QStringLiteral("fra")), LocationForConnect::city));
    ASSERT_TRUE(outcome.ok());
    EXPECT_EQ(outcome.value->cityCode, QStringLiteral("fra"));
    EXPECT_FALSE(outcome.value->password.isEmpty());
}

TEST_F(ServersCatalogueSimTest, TheEnginesTokenAbortsAConnect)
{
    const QString connectPath = QStringLiteral("/v1/connect");
    // The connect request never gets an answer, so only cancellation can end the call.
    sim->setFault(connectPath, FaultPlan{.action = FaultPlan::Action::NeverAnswer});
    ServersService service(*repository, cache);
    CancellationToken token;
    auto outcome = std::make_shared<Outcome<ConnectModel>>();
    // captureOutcome drives the task and records its result or error into outcome. Holding runner
    // for the test's length keeps the task alive.
    auto runner = detail::captureOutcome(service.connect(true, nullptr, LocationForConnect::city, token), outcome);
    ASSERT_TRUE(waitUntil([&] { return !sim->requests(connectPath).isEmpty(); }));
    // Cancelling only after the request has reached the simulator means the token aborts a request
    // that is in flight, not one that is about to start.
    token.cancel();
    ASSERT_TRUE(waitUntil([&] { return outcome->finished; }, 2s));
    ASSERT_TRUE(outcome->errorAs<HTTPClientError>());
    // The abort surfaces as an HTTPClientError of kind explicitlyCancelled, not as a timeout or
    // another failure.
    EXPECT_EQ(outcome->errorAs<HTTPClientError>()->kind(), HTTPClientError::Kind::explicitlyCancelled);
}
