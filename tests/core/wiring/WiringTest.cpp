/*
 * Checks the core container's wiring against the local service. It covers which services start-up
 * builds and in what order, that each is built once and reused, and that a later registration
 * replaces a default before it is built. It also covers how services cooperate at run time: token
 * refresh, the backup token file, gateway failover, and separate sessions per API client that
 * share one interceptor. Finally it checks that start-up survives folders it cannot create and
 * runs on the desktop's own layers. Each test starts its own container through WiringFixture,
 * whose tear-down also checks that every built service goes with the container.
 */
#include <QDir>
#include <QFile>
#include <algorithm>
#include <gtest/gtest.h>

#include "core/api/clients/contactus/ContactUsRepository.h"
#include "core/api/clients/profile/ProfileAPIService.h"
#include "core/api/clients/profile/ProfileRepository.h"
#include "core/api/session/HTTPClientError.h"
#include "core/auth/AuthServiceProtocol.h"
#include "core/gateway/GatewayServiceProtocol.h"
#include "core/servers/ServersCache.h"
#include "core/servers/ServersServiceProtocol.h"
#include "core/tokens/KeyChainStorageProtocol.h"
#include "core/tokens/TokenFileStorage.h"
#include "core/update/SparkleUpdateService.h"
#include "tools/servicesim/modules/SimTokens.h"
#include "WiringFixture.h"

namespace {
// The start-up services, in the order the wiring pass builds them.
const std::vector<std::string> startUpServices = {
    // first, so it goes last: the others run on it
    "ContainerClock",
    "KeyChainStorageProtocol", "DeviceServiceProtocol", "UserDefaultsStorageProtocol",
    "AuthenticationInterceptorProtocol", "GatewayAPIServiceProtocol", "GatewayRepositoryProtocol",
    "VPNStatusServiceProtocol", "GatewayServiceProtocol", "TokenAPIServiceProtocol", "TokenFileStorageProtocol",
    "TokenRepositoryProtocol",
    // the VPN state machine with the account-state service
    "ServersAPIServiceProtocol", "ServersRepositoryProtocol", "ServersCacheProtocol", "ServersServiceProtocol",
    "NetworkReachabilityServiceProtocol", "VPNStateServiceProtocol", "AuthAPIServiceProtocol", "AuthRepositoryProtocol",
    "ProfileAPIServiceProtocol", "ProfileRepositoryProtocol", "VPNConfigurationServiceProtocol",
    "PauseAPIServiceProtocol", "PauseRepositoryProtocol", "VPNConnectionServiceProtocol", "WebSocketServiceProtocol",
    "JWTServiceProtocol", "AuthServiceProtocol", "StateServiceProtocol",
    // the auth service's late references
    "TokenRefreshSchedulerProtocol", "IPMonitoringServiceProtocol"};

// The platform objects the services above are built over.
const std::vector<std::string> platformObjects = {"SecretStoreProtocol", "SystemVPNManagerProtocol",
                                                  "UrlOpenerProtocol"};

// Keys come in the order the container reports its built services, and a key built twice appears
// twice; the count checks below rely on that.
std::vector<std::string> builtKeys(const AppContext &context)
{
    std::vector<std::string> keys;
    for (const AppContext::BuiltService &built : context.builtServices())
        keys.push_back(built.key);
    return keys;
}

// Drops the platform objects so only core services are compared with startUpServices. erase_if
// keeps the relative order of the rest.
std::vector<std::string> coreServicesBuilt(const AppContext &context)
{
    std::vector<std::string> built = builtKeys(context);
    std::erase_if(built, [](const std::string &key) {
        return std::find(platformObjects.begin(), platformObjects.end(), key) != platformObjects.end();
    });
    return built;
}

// The shell's updater front end.
class ShellUpdater final : public SparkleUpdateServiceProtocol
{
public:
    // Every method does nothing or returns a fixed value; the class only has to be a distinct type
    // the test can detect with dynamic_cast.
    void checkForUpdates() override {}
    void checkForUpdatesInBackground() override {}
    void installUpdate() override {}
    bool automaticallyChecksForUpdates() const override { return true; }
    void setAutomaticallyChecksForUpdates(bool) override {}
    double updateCheckInterval() const override { return 60; }
    void setUpdateCheckInterval(double) override {}
    SparkleUpdateInfo updateInfo() const override { return {}; }
};
} // namespace

using Wiring = WiringFixture;

TEST_F(Wiring, StartUpBuildsEachStartUpServiceOnceInItsOrderAndNothingElse)
{
    startContainer();
    // Comparing whole vectors checks the set of services, their order and the absence of
    // duplicates in one assertion.
    EXPECT_EQ(coreServicesBuilt(*context), startUpServices);

    // Both are start-up services, so resolving them must hand back the built instances and leave
    // the built list unchanged.
    resolve<ProfileRepositoryProtocol>();
    resolve<AuthServiceProtocol>();
    EXPECT_EQ(coreServicesBuilt(*context), startUpServices) << "a start-up service was built again";
}

TEST_F(Wiring, TheShellsUpdaterReplacesTheCoreDefaultBeforeItIsBuilt)
{
    startContainer();
    // Registered after start-up but before anything resolves the updater. The updater is not a
    // start-up service, so the core default has not been built yet.
    context->registerLazy<SparkleUpdateServiceProtocol>([] { return std::make_shared<ShellUpdater>(); });

    const auto updater = resolve<SparkleUpdateServiceProtocol>();
    EXPECT_NE(dynamic_cast<ShellUpdater *>(updater.get()), nullptr);
    // A second resolve returns the same pointer, so the lazy registration builds only once.
    EXPECT_EQ(resolve<SparkleUpdateServiceProtocol>(), updater);
    const auto built = builtKeys(*context);
    // Exactly one build of that key means the core default was never built alongside the shell's.
    EXPECT_EQ(std::count(built.begin(), built.end(), "SparkleUpdateServiceProtocol"), 1);
}

TEST_F(Wiring, LaterClientsGetTheirOwnSessionOnceAndReuseIt)
{
    startContainer();
    // The contact-us client is not a start-up service, so this resolve builds it.
    const auto contactUs = resolve<ContactUsRepositoryProtocol>();
    EXPECT_EQ(resolve<ContactUsRepositoryProtocol>(), contactUs);
    const auto built = builtKeys(*context);
    EXPECT_EQ(std::count(built.begin(), built.end(), "ContactUsAPIServiceProtocol"), 1);
    // The interceptor still has a count of one: the later client reuses the start-up interceptor
    // rather than getting a new one.
    EXPECT_EQ(std::count(built.begin(), built.end(), "AuthenticationInterceptorProtocol"), 1);
}

TEST_F(Wiring, AnExpiredTokenIsRefreshedThroughTheTokenRepositoryAndNamesTheUser)
{
    startContainer();
    // Storing the tokens in the keychain first means the profile request goes out signed with
    // them.
    ASSERT_TRUE(awaitOutcome(resolve<KeyChainStorageProtocol>()->saveTokenDataModel(signedInTokens())).ok());
    // The stored access token is now stale at the simulator, so the profile request can only
    // succeed after a refresh.
    SimTokens::of(*sim).expireAccessTokens();
    const auto authService = resolve<AuthServiceProtocol>();
    // No user name is known before any request; the test expects the refresh to supply it.
    ASSERT_EQ(authService->userName(), std::nullopt);

    const auto state = finish(resolve<ProfileRepositoryProtocol>()->fetchState());

    EXPECT_TRUE(state.ok()) << describeError(state.error).toStdString();
    // Exactly one refresh call reached the simulator for this request.
    EXPECT_EQ(sim->requests(QStringLiteral("/v1/refresh")).size(), 1);
    EXPECT_EQ(authService->userName(), email);
}

TEST_F(Wiring, TheInterceptorSignsWithTheBackupFileWhenTheKeychainLostTheTokens)
{
    startContainer();
    const TokenDataModel tokens = signedInTokens();
    // The tokens go only into the backup file; the keychain is empty because each container gets a
    // new in-memory store.
    resolve<TokenFileStorageProtocol>()->saveTokens(tokens);

    const auto state = finish(resolve<ProfileRepositoryProtocol>()->fetchState());

    EXPECT_TRUE(state.ok()) << describeError(state.error).toStdString();
    // After the request, the keychain holds the backup's tokens, so the interceptor restored them
    // into it.
    const auto restored = awaitOutcome(resolve<KeyChainStorageProtocol>()->getTokenDataModel());
    ASSERT_TRUE(restored.ok());
    ASSERT_TRUE(restored.value->has_value());
    EXPECT_EQ((*restored.value)->accessToken, tokens.accessToken);
}

TEST_F(Wiring, AnUnansweredStateRequestFailsOverThroughTheGatewayService)
{
    startContainer();
    ASSERT_TRUE(awaitOutcome(resolve<KeyChainStorageProtocol>()->saveTokenDataModel(signedInTokens())).ok());
    const auto gatewayService = resolve<GatewayServiceProtocol>();
    // Fetching first gives the service a gateway list to fail over to and a current gateway to
    // compare against later.
    ASSERT_TRUE(finish(gatewayService->fetchGateways()).ok());
    const GatewayModel first = gatewayService->currentGateway();
    // Gateway 0 is the configured one, so the state request sent to it goes unanswered.
    sim->stopGateway(0);

    // Twice the default timeout leaves room for the unanswered attempt to time out before the
    // failover.
    const auto state = finish(resolve<ProfileRepositoryProtocol>()->fetchState(), 20s);

    EXPECT_TRUE(state.ok()) << describeError(state.error).toStdString();
    EXPECT_NE(gatewayService->currentGateway(), first);
}

TEST_F(Wiring, ApiClientsHaveSessionsOfTheirOwnAndShareOneInterceptor)
{
    startContainer();
    ASSERT_TRUE(awaitOutcome(resolve<KeyChainStorageProtocol>()->saveTokenDataModel(signedInTokens())).ok());
    SimTokens::of(*sim).expireAccessTokens();

    // both clients meet the expired token: one interceptor, so one refresh for both
    const auto state = start(resolve<ProfileRepositoryProtocol>()->fetchState());
    // Both start before either is awaited, so their need to refresh overlaps.
    const auto statistics = start(resolve<StatisticsRepositoryProtocol>()->fetchStatistics());
    ASSERT_TRUE(waitUntil([&] { return state->finished && statistics->finished; }, 10s));
    EXPECT_TRUE(state->ok()) << describeError(state->error).toStdString();
    EXPECT_TRUE(statistics->ok()) << describeError(statistics->error).toStdString();
    // Only one refresh for two clients shows that the interceptor is shared.
    EXPECT_EQ(sim->requests(QStringLiteral("/v1/refresh")).size(), 1);

    // replacing the profile client's session ends its calls only
    sim->setFault(QStringLiteral("/v1/state"), FaultPlan{FaultPlan::Action::NeverAnswer});
    // The state call never answers, so it can end only when its session is replaced. The
    // statistics call is held back 300 ms, so it is still in flight at that moment.
    sim->setFault(QStringLiteral("/v1/statistics"), FaultPlan{.delay = 300ms});
    const auto profileAPI = std::dynamic_pointer_cast<ProfileAPIService>(resolve<ProfileAPIServiceProtocol>());
    ASSERT_NE(profileAPI, nullptr);
    const quint64 session = profileAPI->sessionIdentity();
    const auto stuck = start(resolve<ProfileRepositoryProtocol>()->fetchState());
    const auto slow = start(resolve<StatisticsRepositoryProtocol>()->fetchStatistics());
    // Waits until the statistics request has reached the simulator, so it really is in flight
    // during the invalidation.
    ASSERT_TRUE(waitUntil([&] { return !sim->requests(QStringLiteral("/v1/statistics")).isEmpty(); }));
    profileAPI->invalidateConnectionsForIPCheck();

    EXPECT_NE(profileAPI->sessionIdentity(), session);
    ASSERT_TRUE(waitUntil([&] { return stuck->finished && slow->finished; }, 10s));
    // The stuck call fails because its session was replaced, while the slow one succeeds on its
    // own untouched session.
    EXPECT_FALSE(stuck->ok());
    EXPECT_TRUE(slow->ok()) << describeError(slow->error).toStdString();
}

TEST_F(Wiring, FoldersThatCannotBeMadeLeaveTheCacheAndBackupOutWithoutStoppingStartUp)
{
    // A plain file in place of the folders makes creating the caches and data directories under it
    // fail.
    QFile blocker(home.filePath(QStringLiteral("not-a-folder")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    PlatformLayers layers = platform();
    layers.cachesDirectory = blocker.fileName();
    layers.dataDirectory = blocker.fileName();

    startContainer(std::move(layers));

    // Without a usable folder, the servers cache and the token backup resolve to their No variants
    // instead of failing.
    EXPECT_NE(std::dynamic_pointer_cast<NoServersCache>(resolve<ServersCacheProtocol>()), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<NoTokenFileStorage>(resolve<TokenFileStorageProtocol>()), nullptr);
    // Start-up still builds the full list in order despite the missing folders.
    EXPECT_EQ(coreServicesBuilt(*context), startUpServices);
}

// The secret store, path monitor and notification layers of the desktop, not substitutes.
TEST_F(Wiring, StartsOnTheDesktopsOwnLayers)
{
    // Only the folders and settings are replaced; the secret store, path monitor and URL opener
    // are the desktop's own.
    PlatformLayers layers = PlatformLayers::fromRunConfiguration(runConfiguration());
    layers.cachesDirectory = home.filePath(QStringLiteral("caches"));
    layers.dataDirectory = home.filePath(QStringLiteral("data"));
    const QString settingsFile = home.filePath(QStringLiteral("settings.ini"));
    layers.userDefaults = [settingsFile] { return std::make_unique<QSettings>(settingsFile, QSettings::IniFormat); };

    startContainer(std::move(layers));

    EXPECT_EQ(coreServicesBuilt(*context), startUpServices);
    // The system VPN layer created its folder under data during start-up.
    EXPECT_TRUE(QDir(home.filePath(QStringLiteral("data/SystemVPN"))).exists());
    // the start-up work answers, or fails, on the event loop: the catalogue's fetch comes last
    EXPECT_TRUE(waitUntil([&] { return !resolve<ServersServiceProtocol>()->servers().isEmpty(); }));
}
