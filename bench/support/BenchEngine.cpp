#include "BenchEngine.h"

#include <QDir>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QSettings>
#include <QSslCertificate>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "BenchTiming.h"
#include "core/api/clients/servers/ServersAPIService.h"
#include "core/api/clients/servers/ServersRepository.h"
#include "core/api/session/APISession.h"
#include "core/clock/Clock.h"
#include "core/diagnostics/VPNDebugLogger.h"
#include "core/links/BundleInformation.h"
#include "core/servers/ServersCache.h"
#include "core/servers/ServersService.h"
#include "core/settings/UserDefaultsStorage.h"
#include "core/tokens/KeyChainStorage.h"
#include "core/vpn/NetworkReachabilityService.h"
#include "core/vpn/VPNConfigurationService.h"
#include "core/vpn/VPNConnectionService.h"
#include "core/vpn/VPNStateService.h"
#include "core/vpn/VPNStatusService.h"
#include "platform/secretstore/InMemorySecretStore.h"
#include "platform/systemvpn/SimulatedSystemVPN.h"
#include "tests/core/api/clients/FakeRequestInterceptor.h"
#include "tests/core/vpn/NoAccountState.h"
#include "tests/core/vpn/RecordingGatewayService.h"
#include "tests/platform/pathmonitor/FakePathMonitor.h"
#include "tools/servicesim/core/ServiceSim.h"
#include "tools/servicesim/modules/SimTokens.h"

using namespace std::chrono_literals;

namespace {

// Generous: a real tunnel takes tens of milliseconds, a failing one ends by its own deadlines.
constexpr auto operationLimit = 20s;

SimTokens::TokenSet signIn(ServiceSim &sim)
{
    SimTokens &issuer = SimTokens::of(sim);
    return *issuer.exchange(issuer.issueSignInCode(QStringLiteral("user@example.com")), {});
}

} // namespace

struct BenchEngine::Parts
{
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

    QTemporaryDir dir;
    SimTokens::TokenSet tokens;
    Clock &clock = Clock::system();
    UserDefaultsStorage settings;
    InMemorySecretStore secrets;
    KeyChainStorage keychain;
    RecordingGatewayService gateway;
    std::shared_ptr<FakeRequestInterceptor> interceptor = std::make_shared<FakeRequestInterceptor>();
    ServersCache cache;
    std::unique_ptr<ServersAPIService> serversAPI;
    std::unique_ptr<ServersRepository> repository;
    std::unique_ptr<ServersService> servers;
    FakePathMonitor vpnPath;
    std::unique_ptr<SystemVPNManagerProtocol> vpn;
    std::unique_ptr<VPNDebugLogger> logger;
    std::unique_ptr<VPNStatusService> status;
    std::unique_ptr<NetworkReachabilityService> reachability;
    std::unique_ptr<VPNStateService> state;
    NoAccountState accountState;
    std::unique_ptr<VPNConfigurationService> profile;
    std::unique_ptr<VPNConnectionService> connection;
    // runs that outlived their wait stay alive with the engine
    std::vector<TaskRun> abandoned;
};

BenchEngine::SystemVPNMaker BenchEngine::simulated()
{
    return [](const QString &folder, PathMonitorProtocol &monitor, SecretStoreProtocol &secrets) {
        return std::make_unique<SimulatedSystemVPN>(QDir(folder).filePath(QStringLiteral("vpn.json")), monitor, secrets,
                                                    Clock::system());
    };
}

BenchEngine::BenchEngine(ServiceSim &sim, const SystemVPNMaker &makeSystemVPN) : m(std::make_unique<Parts>(sim))
{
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
    runUntil([&] { return !m->servers->servers().isEmpty(); }, operationLimit);

    m->vpn = makeSystemVPN(m->dir.path(), m->vpnPath, m->secrets);
    m->logger = std::make_unique<VPNDebugLogger>(m->clock);
    m->status = std::make_unique<VPNStatusService>(*m->vpn, m->clock, *m->logger);
    const QString plain = sim.plainUrl().toString();
    m->reachability = std::make_unique<NetworkReachabilityService>(
        std::make_unique<FakePathMonitor>(), *m->status, m->clock,
        InternetProbe::configuredEndpoints(
            BundleInformation(QJsonObject{{QStringLiteral("CONNECTIVITY_PROBES"), QJsonArray{plain, plain, plain}}})));
    m->state = std::make_unique<VPNStateService>(m->settings, *m->status, *m->servers, *m->reachability, m->clock,
                                                 StateMachineTiming{.debounce = 0ms});
    m->state->setStateService(&m->accountState);
    m->profile = std::make_unique<VPNConfigurationService>(*m->vpn, m->settings, m->keychain, m->clock);
    m->connection = std::make_unique<VPNConnectionService>(*m->vpn, m->keychain, m->settings, *m->profile, m->gateway,
                                                           *m->state, *m->servers, *m->status, *m->reachability,
                                                           m->clock);
}

BenchEngine::~BenchEngine() = default;

bool BenchEngine::isReady() const
{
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
    QObject watch;
    QObject::connect(m->state.get(), &VPNStateServiceProtocol::connectionStateChanged, &watch,
                     [&](const VPNConnectionState &published) {
                         connected = connected || published == VPNConnectionState::connected(city);
                     });
    ConnectTimes times;
    QElapsedTimer elapsed;
    elapsed.start();
    TaskRun connecting(m->connection->connect(city, false, LocationForConnect::city));
    const bool ended = runUntil([&] { return connecting.finished(); }, operationLimit);
    times.started = double(elapsed.nsecsElapsed()) / 1e6;
    const bool up = ended && !connecting.failed() && runUntil([&] { return connected; }, operationLimit);
    times.connected = double(elapsed.nsecsElapsed()) / 1e6;
    if (!ended)
        m->abandoned.push_back(std::move(connecting));
    if (!up)
        return std::nullopt;
    return times;
}

bool BenchEngine::disconnect()
{
    TaskRun disconnecting(m->connection->disconnect(DisconnectReason::disconnect(false)));
    const bool down = runUntil(
        [&] {
            const NEVPNStatus status = m->vpn->status();
            return disconnecting.finished() && (status == NEVPNStatus::disconnected || status == NEVPNStatus::invalid);
        },
        operationLimit);
    if (!disconnecting.finished()) {
        m->abandoned.push_back(std::move(disconnecting));
        return false;
    }
    return down && !disconnecting.failed();
}
