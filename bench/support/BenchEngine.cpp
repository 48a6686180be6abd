/*
 * Assembles the connection engine for timing in a throwaway folder under the runtime location. It
 * signs in on the local service, saves the tokens, loads the server catalogue, registers the
 * services in an AppContext and resolves the connection and state services from it. Everything
 * lives in Parts. connect and disconnect start a task through TaskRun and pump the event loop
 * until the published state or the tunnel status settles, each wait bounded by operationLimit. A
 * task still running when its wait gives up is moved into abandoned, which keeps it alive as long
 * as the engine.
 */
#include "BenchEngine.h"

#include <QDir>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QSettings>
#include <QSslCertificate>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "BenchTiming.h"
#include "core/api/clients/pause/PauseAPIService.h"
#include "core/api/clients/pause/PauseRepository.h"
#include "core/api/clients/servers/ServersAPIService.h"
#include "core/api/clients/servers/ServersRepository.h"
#include "core/api/session/APISession.h"
#include "foundation/clock/Clock.h"
#include "core/container/AppContext.h"
#include "core/container/CoreLayers.h"
#include "core/links/BundleInformation.h"
#include "core/servers/ServersCache.h"
#include "core/servers/ServersService.h"
#include "core/settings/UserDefaultsStorage.h"
#include "core/tokens/KeyChainStorage.h"
#include "core/vpn/VPNConnectionServiceProtocol.h"
#include "core/vpn/VPNStateService.h"
#include "platform/secretstore/InMemorySecretStore.h"
#include "platform/systemvpn/SimulatedSystemVPN.h"
#include "tests/core/api/clients/BearerStampingInterceptor.h"
#include "tests/core/vpn/NoAccountState.h"
#include "tests/core/vpn/RecordingGatewayService.h"
#include "tests/platform/pathmonitor/FakePathMonitor.h"
#include "tests/support/ContainerInstance.h"
#include "tools/servicesim/core/ServiceSim.h"
#include "tools/servicesim/modules/SimTokens.h"

using namespace std::chrono_literals;

namespace {

// Generous: a real tunnel takes tens of milliseconds, a failing one ends by its own deadlines.
constexpr auto operationLimit = 20s;

// Issues a sign-in code for a fixed test address and exchanges it straight away for the token set
// the engine signs in with.
SimTokens::TokenSet signIn(ServiceSim &sim)
{
    SimTokens &issuer = SimTokens::of(sim);
    return *issuer.exchange(issuer.issueSignInCode(QStringLiteral("user@example.com")), {});
}

} // namespace

struct BenchEngine::Parts
{
    // QTemporaryDir replaces the XXXXXX in the folder name to make it unique. Members initialise
    // in declaration order, so dir exists before settings and cache use it, and secrets is built
    // before keychain takes it.
    explicit Parts(ServiceSim &sim)
        : dir(QDir(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation))
                  .filePath(QStringLiteral("varnhold_bench-XXXXXX")))
        , tokens(signIn(sim))
        , settings(std::make_unique<QSettings>(dir.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat))
        , keychain(secrets)
        , cache(dir.filePath(QStringLiteral("caches")))
    {
        gateway.current = GatewayModel{sim.gatewayUrl(0).toString()};
        interceptor->accessToken = tokens.accessToken;
    }

    // Members are destroyed in reverse order: abandoned runs go first, then the resolved services
    // and context before the parts registered in it, and dir goes last, removing the folder once
    // nothing uses it.
    QTemporaryDir dir;
    SimTokens::TokenSet tokens;
    Clock &clock = Clock::system();
    UserDefaultsStorage settings;
    InMemorySecretStore secrets;
    KeyChainStorage keychain;
    RecordingGatewayService gateway;
    // One interceptor, stamped with the signed-in access token, is shared by the servers session
    // and the pause session.
    std::shared_ptr<BearerStampingInterceptor> interceptor = std::make_shared<BearerStampingInterceptor>();
    ServersCache cache;
    std::unique_ptr<ServersAPIService> serversAPI;
    std::unique_ptr<ServersRepository> repository;
    std::unique_ptr<ServersService> servers;
    std::unique_ptr<PauseAPIService> pauseAPI;
    std::unique_ptr<PauseRepository> pauseRepository;
    FakePathMonitor vpnPath;
    std::unique_ptr<SystemVPNManagerProtocol> vpn;
    NoAccountState accountState;
    // the engine as the container assembles it, over the parts above
    AppContext context;
    std::shared_ptr<VPNStateServiceProtocol> state;
    std::shared_ptr<VPNConnectionServiceProtocol> connection;
    // runs that outlived their wait stay alive with the engine
    std::vector<TaskRun> abandoned;
};

// Each engine's simulated tunnel keeps its state in vpn.json inside that engine's own folder.
BenchEngine::SystemVPNMaker BenchEngine::simulated()
{
    return [](const QString &folder, PathMonitorProtocol &monitor, SecretStoreProtocol &secrets, Clock &clock) {
        return std::make_unique<SimulatedSystemVPN>(QDir(folder).filePath(QStringLiteral("vpn.json")), monitor, secrets,
                                                    clock);
    };
}

BenchEngine::BenchEngine(ServiceSim &sim, const SystemVPNMaker &makeSystemVPN) : m(std::make_unique<Parts>(sim))
{
    // The tokens are saved first. If saving times out or fails, the run is kept and the
    // constructor returns with connection still null, so isReady reports false and nothing else is
    // built.
    TaskRun saving(m->keychain.saveTokenDataModel(TokenDataModel{m->tokens.accessToken, m->tokens.refreshToken, {}, {}}));
    if (!runUntil([&] { return saving.finished(); }, operationLimit) || saving.failed()) {
        m->abandoned.push_back(std::move(saving));
        return;
    }

    SessionConfiguration configuration;
    configuration.extraCaCertificates = QSslCertificate::fromPath(sim.caCertificatePath());
    m->serversAPI = std::make_unique<ServersAPIService>(
        std::make_unique<APISession>(configuration, m->interceptor), m->gateway);
    m->repository = std::make_unique<ServersRepository>(*m->serversAPI, m->keychain);
    m->servers = std::make_unique<ServersService>(*m->repository, m->cache);
    // The result of this wait is not checked here; isReady tests the catalogue for an empty list
    // again later.
    runUntil([&] { return !m->servers->servers().isEmpty(); }, operationLimit);

    m->pauseAPI = std::make_unique<PauseAPIService>(std::make_unique<APISession>(configuration, m->interceptor),
                                                    m->gateway);
    m->pauseRepository = std::make_unique<PauseRepository>(*m->pauseAPI, m->keychain, m->settings, m->clock);
    auto platform = std::make_shared<PlatformLayers>();
    platform->clock = &m->clock;
    useContainerClock(m->context, *platform);
    // The system VPN gets the clock that platform holds after useContainerClock, along with the
    // engine's own folder, path monitor and secrets.
    m->vpn = makeSystemVPN(m->dir.path(), m->vpnPath, m->secrets, *platform->clock);
    const QString plain = sim.plainUrl().toString();
    platform->bundle =
        BundleInformation(QJsonObject{{QStringLiteral("CONNECTIVITY_PROBES"), QJsonArray{plain, plain, plain}}});
    platform->pathMonitor = [] { return std::make_unique<FakePathMonitor>(); };
    platform->stateMachineTiming.debounce = 0ms;
    registerInstance<UserDefaultsStorageProtocol>(m->context, m->settings);
    registerInstance<KeyChainStorageProtocol>(m->context, m->keychain);
    registerInstance<GatewayServiceProtocol>(m->context, m->gateway);
    registerInstance<ServersServiceProtocol>(m->context, *m->servers);
    registerInstance<ServersAPIServiceProtocol>(m->context, *m->serversAPI);
    registerInstance<PauseRepositoryProtocol>(m->context, *m->pauseRepository);
    registerInstance<SystemVPNManagerProtocol>(m->context, *m->vpn);
    registerVPNLayers(m->context, platform);
    m->connection = m->context.resolve<VPNConnectionServiceProtocol>();
    // The cast that follows holds only while the container resolves this protocol to
    // VPNStateService.
    m->state = m->context.resolve<VPNStateServiceProtocol>();
    // the container's wiring pass sets the account-state service
    static_cast<VPNStateService &>(*m->state).setStateService(&m->accountState);
}

BenchEngine::~BenchEngine() = default;

bool BenchEngine::isReady() const
{
    // connection is tested first, so after the constructor's early return, servers, which is still
    // null then, is never dereferenced.
    return m->connection && !m->servers->servers().isEmpty();
}

ServerObjectPtr BenchEngine::city(const QString &cityCode) const
{
    return m->servers->serverObject(cityCode);
}

QString BenchEngine::accessToken() const
{
    return m->tokens.accessToken;
}

std::optional<BenchEngine::ConnectTimes> BenchEngine::connect(const ServerObjectPtr &city)
{
    bool connected = false;
    // watch is the context object of the connection, so the slot, which captures locals by
    // reference, is disconnected when watch is destroyed on return.
    QObject watch;
    QObject::connect(m->state.get(), &VPNStateServiceProtocol::connectionStateChanged, &watch,
                     [&](const VPNConnectionState &published) {
                         // Sticky: once the connected state for this city is seen, later states do
                         // not clear it, and a state published before the task ends still counts.
                         connected = connected || published == VPNConnectionState::connected(city);
                     });
    ConnectTimes times;
    QElapsedTimer elapsed;
    elapsed.start();
    TaskRun connecting(m->connection->connect(city, false, LocationForConnect::city));
    const bool ended = runUntil([&] { return connecting.finished(); }, operationLimit);
    // started is read when the task ends or operationLimit runs out, and connected after the state
    // wait; for example, 3,400,000 ns elapsed reads as 3.4 ms.
    times.started = double(elapsed.nsecsElapsed()) / 1e6;
    const bool up = ended && !connecting.failed() && runUntil([&] { return connected; }, operationLimit);
    times.connected = double(elapsed.nsecsElapsed()) / 1e6;
    // Only a task that is still running is kept; one that has finished, whether it failed or not,
    // can end with this scope.
    if (!ended)
        m->abandoned.push_back(std::move(connecting));
    if (!up)
        return std::nullopt;
    return times;
}

bool BenchEngine::disconnect()
{
    TaskRun disconnecting(m->connection->disconnect(DisconnectReason::disconnect(false)));
    // Going down needs both the task finished and the tunnel at disconnected or invalid; either
    // one alone keeps the wait going until operationLimit.
    const bool down = runUntil(
        [&] {
            const NEVPNStatus status = m->vpn->status();
            return disconnecting.finished() && (status == NEVPNStatus::disconnected || status == NEVPNStatus::invalid);
        },
        operationLimit);
    // An unfinished task is kept alive and reported as false; a finished one reports false when
    // the wait ran out or the task threw.
    if (!disconnecting.finished()) {
        m->abandoned.push_back(std::move(disconnecting));
        return false;
    }
    return down && !disconnecting.failed();
}
