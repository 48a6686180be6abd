/*
 * Builds the engine for the VPN tests: SetUp signs in against the local service, fetches its
 * cities into a fixed catalogue and starts the engine, whose services the container wires to the
 * fixture's settings, keychain, gateway, catalogue, repositories and system VPN. Time moves only
 * through step, which advances the manual clock 10 ms and then pumps events briefly in real time;
 * runUntil and runFor are built on it. Every published connection state is appended to `states`
 * until takeStates empties the list. restart replaces only the engine, so the files, secrets and
 * catalogue carry over.
 */
#include "EngineFixture.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QSettings>

#include "core/api/session/APISession.h"
#include "core/container/CoreLayers.h"
#include "core/links/BundleInformation.h"
#include "core/vpn/VPNStateService.h"
#include "tests/support/ContainerInstance.h"
#include "tools/servicesim/modules/SimTokens.h"

void PrintTo(const VPNConnectionState &state, std::ostream *os)
{
    // Indexed by the kind's integer value, so the names must stay in the enum's order.
    static const char *names[] = {"connecting", "connected", "paused", "switching", "disconnected", "noInternet"};
    *os << names[int(state.kind())];
    if (state.location())
        *os << "(" << state.location()->cityCode().toStdString() << ")";
}

void EngineFixture::SetUp()
{
    SimFixture::SetUp();
    settings = std::make_unique<UserDefaultsStorage>(
        std::make_unique<QSettings>(dir.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat));
    keychain = std::make_unique<KeyChainStorage>(secrets, clock);
    SimTokens &issuer = SimTokens::of(*sim);
    // The sign-in code is exchanged for a token pair the service accepts.
    const SimTokens::TokenSet tokens = *issuer.exchange(issuer.issueSignInCode(QStringLiteral("user@example.com")), {});
    interceptor->accessToken = tokens.accessToken;
    // The tokens go into the keychain that the repositories and the engine are given.
    ASSERT_TRUE(awaitOutcome(keychain->saveTokenDataModel(TokenDataModel{tokens.accessToken, tokens.refreshToken, {}, {}}))
                    .ok());
    gateway.current = GatewayModel{sim->gatewayUrl(0).toString()};

    SessionConfiguration configuration;
    // Lets the sessions accept the local service's certificate.
    configuration.extraCaCertificates = QSslCertificate::fromPath(sim->caCertificatePath());
    serversAPI = std::make_unique<ServersAPIService>(std::make_unique<APISession>(configuration, interceptor), gateway);
    serversRepository = std::make_unique<ServersRepository>(*serversAPI, *keychain);
    pauseAPI = std::make_unique<PauseAPIService>(std::make_unique<APISession>(configuration, interceptor), gateway);
    pauseRepository = std::make_unique<PauseRepository>(*pauseAPI, *keychain, *settings, clock);
    // The cities come from the service through the real repository, so the catalogue lists what
    // the service knows.
    const auto cities = awaitOutcome(serversRepository->fetchCities());
    ASSERT_TRUE(cities.ok());
    QList<ServerObjectPtr> servers;
    for (const City &entry : *cities.value)
        servers.append(ServerObject::fromCity(entry));
    // a private entry of London, listed after the public one
    servers.append(std::make_shared<ServerObject>(std::nullopt, QStringLiteral("London"),
                                                  servers.at(6)->coordinates(), QStringLiteral("United Kingdom"),
                                                  QStringLiteral("lon"), QStringLiteral("GBR"), false, false, false,
                                                  true));
    catalogue = std::make_unique<CatalogueDouble>(servers, serversRepository.get());
    startEngine();
}

void EngineFixture::TearDown()
{
    // The engine goes before the sim fixture tears down what its services use.
    engine.reset();
    SimFixture::TearDown();
}

void EngineFixture::startEngine()
{
    engine = std::make_unique<Engine>();
    Engine &e = *engine;
    auto platform = std::make_shared<PlatformLayers>();
    platform->clock = &clock;
    // as in the client's container, whose going ends the waits of its services
    useContainerClock(e.context, *platform);
    const QString plain = sim->plainUrl().toString();
    platform->bundle =
        BundleInformation(QJsonObject{{QStringLiteral("CONNECTIVITY_PROBES"), QJsonArray{plain, plain, plain}}});
    // The path is read when the engine starts; the monitor pointer is kept so setPath can reach
    // the engine's own monitor.
    platform->pathMonitor = [&e, path = vpnMonitor.currentPath()] {
        auto monitor = std::make_unique<FakePathMonitor>(path);
        e.reachabilityMonitor = monitor.get();
        return monitor;
    };
    registerInstance<UserDefaultsStorageProtocol>(e.context, *settings);
    registerInstance<KeyChainStorageProtocol>(e.context, *keychain);
    registerInstance<GatewayServiceProtocol>(e.context, gateway);
    registerInstance<ServersServiceProtocol>(e.context, *catalogue);
    registerInstance<ServersAPIServiceProtocol>(e.context, *serversAPI);
    registerInstance<PauseRepositoryProtocol>(e.context, *pauseRepository);
    // Lazy: the system VPN is built on first resolve, through the overridable makeSystemVPN.
    e.context.registerLazy<SystemVPNManagerProtocol>(
        [this, &time = *platform->clock] { return std::shared_ptr<SystemVPNManagerProtocol>(makeSystemVPN(time)); });
    registerVPNLayers(e.context, platform);

    e.connection = e.context.resolve<VPNConnectionServiceProtocol>();
    e.systemVPN = e.context.resolve<SystemVPNManagerProtocol>();
    // Null when a test's makeSystemVPN returns another backend.
    e.vpn = qobject_cast<SimulatedSystemVPN *>(e.systemVPN.get());
    e.status = e.context.resolve<VPNStatusServiceProtocol>();
    e.reachability = e.context.resolve<NetworkReachabilityServiceProtocol>();
    e.state = e.context.resolve<VPNStateServiceProtocol>();
    e.configuration = e.context.resolve<VPNConfigurationServiceProtocol>();
    // Using the state service as context, recording stops when the engine is destroyed.
    QObject::connect(e.state.get(), &VPNStateServiceProtocol::connectionStateChanged, e.state.get(),
                     [this](const VPNConnectionState &state) { states.append(state); });
    // the container's wiring pass sets the account-state service
    static_cast<VPNStateService &>(*e.state).setStateService(&e.accountState);
    e.autoConnect = std::make_unique<AutoConnectService>(*e.configuration, *settings, *e.connection, *e.status);
}

std::unique_ptr<SystemVPNManagerProtocol> EngineFixture::makeSystemVPN(Clock &time)
{
    return std::make_unique<SimulatedSystemVPN>(dir.filePath(QStringLiteral("vpn.json")), vpnMonitor, secrets, time);
}

void EngineFixture::restart()
{
    engine.reset();
    // Cleared after the old engine is gone, so its last states are dropped too.
    states.clear();
    startEngine();
}

bool EngineFixture::runUntil(const std::function<bool()> &condition, std::chrono::milliseconds limit)
{
    QElapsedTimer real;
    real.start();
    // The condition is checked before each step, so one already true returns at once and the clock
    // does not move.
    while (!condition()) {
        // The limit counts real time, not clock time.
        if (real.elapsed() > limit.count())
            return false;
        step();
    }
    return true;
}

void EngineFixture::runFor(std::chrono::milliseconds duration)
{
    // Whole 10 ms steps, rounded up: 300 ms takes 30 steps, 5 ms takes one.
    for (auto elapsed = 0ms; elapsed < duration; elapsed += 10ms)
        step();
}

void EngineFixture::step()
{
    clock.advance(10ms);
    // the local service and the HTTP client's thread run on real time: each step leaves them a moment
    pumpEvents(1ms);
}

void EngineFixture::setPath(const NWPath &path)
{
    vpnMonitor.setPath(path);
    engine->reachabilityMonitor->setPath(path);
}

ServerObjectPtr EngineFixture::city(const QString &cityCode) const
{
    // May throw when the catalogue's failLookups is set.
    return catalogue->serverObject(cityCode);
}

void EngineFixture::connectTo(const QString &cityCode)
{
    const auto outcome = finish(engine->connection->connect(city(cityCode), false, LocationForConnect::city));
    ASSERT_TRUE(outcome.ok()) << describeError(outcome.error).toStdString();
    ASSERT_TRUE(runUntil([&] { return engine->state->connectionState() == VPNConnectionState::connected(city(cityCode)); }));
}

const VPNProfile &EngineFixture::storedProfile() const
{
    // With nothing stored, callers get an empty profile instead of a dangling reference.
    static const VPNProfile none;
    const auto &stored = engine->systemVPN->storedProfile();
    return stored ? *stored : none;
}

QList<VPNConnectionState> EngineFixture::takeStates()
{
    // Hands back the recorded states and leaves the list empty.
    return std::exchange(states, {});
}
