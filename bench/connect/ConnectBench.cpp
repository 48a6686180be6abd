// Connects to a city a few hundred times and reports the median time from the connect call to the
// published connected state: the client's own work, with an instant system VPN, the in-memory
// secret store, no debounce and a warm connection to the local service. The simulated system's
// profile file and the settings file live in the runtime folder (XDG_RUNTIME_DIR, a memory file
// system on a desktop session), so the backend's disk syncs stay out of the figure.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QSettings>
#include <QSslCertificate>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "FakePathMonitor.h"
#include "NoAccountState.h"
#include "api/clients/servers/ServersAPIService.h"
#include "api/clients/servers/ServersRepository.h"
#include "api/session/APISession.h"
#include "clock/Clock.h"
#include "core/ServiceSim.h"
#include "diagnostics/VPNDebugLogger.h"
#include "gateway/GatewayServiceProtocol.h"
#include "links/AppConstants.h"
#include "links/BundleInformation.h"
#include "modules/Modules.h"
#include "modules/SimTokens.h"
#include "secretstore/InMemorySecretStore.h"
#include "servers/ServersCache.h"
#include "servers/ServersService.h"
#include "settings/UserDefaultsStorage.h"
#include "systemvpn/SimulatedSystemVPN.h"
#include "tokens/KeyChainStorage.h"
#include "vpn/NetworkReachabilityService.h"
#include "vpn/VPNConfigurationService.h"
#include "vpn/VPNConnectionService.h"
#include "vpn/VPNStateService.h"
#include "vpn/VPNStatusService.h"

namespace {

constexpr int warmUps = 20;
constexpr int samples = 300;

class OneGateway final : public GatewayServiceProtocol
{
public:
    explicit OneGateway(QString base) : m_base(std::move(base)) {}
    QString baseURL() const override { return m_base; }
    QList<GatewayModel> availableGateways() const override { return {GatewayModel{m_base}}; }
    GatewayModel currentGateway() const override { return GatewayModel{m_base}; }
    QString defaultGatewayURL() const override { return m_base; }
    QCoro::Task<QList<GatewayModel>> fetchGateways() override { co_return availableGateways(); }
    void setCurrentGateway(const GatewayModel &) override {}
    void removeCurrentGatewayFromList() override {}
    QString optimalBaseUrl(const ServerObjectPtr &) const override { return m_base; }

private:
    QString m_base;
};

class BearerStamp final : public RequestInterceptorProtocol
{
public:
    explicit BearerStamp(QString token) : m_token(std::move(token)) {}
    QCoro::Task<QNetworkRequest> adapt(QNetworkRequest request, quint64) override
    {
        if (AppConstants::Path::protectedPaths().contains(request.url().path()))
            request.setRawHeader("Authorization", "Bearer " + m_token.toUtf8());
        co_return request;
    }
    QCoro::Task<RetryDecision> retry(RetryContext) override { co_return RetryDecision::doNotRetry(); }

private:
    QString m_token;
};

void runUntil(const std::function<bool()> &done)
{
    while (!done())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

// Runs a task to its end; the outcome is in `failed`.
QCoro::Task<> run(QCoro::Task<> task, bool &finished, bool &failed)
{
    try {
        co_await std::move(task);
    } catch (const std::exception &error) {
        std::fprintf(stderr, "operation failed: %s\n", error.what());
        failed = true;
    }
    finished = true;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    ServiceSim::Options options;
    options.certificateDirectory = QStringLiteral(VARNHOLD_TEST_CA_DIR);
    ServiceSim sim(options);
    installModules(sim);
    if (!sim.start()) {
        std::fprintf(stderr, "the local service did not start\n");
        return 1;
    }
    SimTokens &issuer = SimTokens::of(sim);
    const SimTokens::TokenSet tokens = *issuer.exchange(issuer.issueSignInCode(QStringLiteral("user@example.com")), {});

    QTemporaryDir dir(QDir(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation))
                          .filePath(QStringLiteral("connect_bench-XXXXXX")));
    Clock &clock = Clock::system();
    UserDefaultsStorage settings(std::make_unique<QSettings>(dir.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat));
    InMemorySecretStore secrets;
    KeyChainStorage keychain(secrets);
    bool finished = false;
    bool failed = false;
    auto saving = run(keychain.saveTokenDataModel(TokenDataModel{tokens.accessToken, tokens.refreshToken, {}, {}}),
                      finished, failed);
    runUntil([&] { return finished; });

    OneGateway gateway(sim.gatewayUrl(0).toString());
    SessionConfiguration configuration;
    configuration.extraCaCertificates = QSslCertificate::fromPath(sim.caCertificatePath());
    ServersAPIService serversAPI(std::make_unique<APISession>(configuration, std::make_shared<BearerStamp>(tokens.accessToken)),
                                 gateway);
    ServersRepository repository(serversAPI, keychain);
    ServersCache cache(dir.filePath(QStringLiteral("caches")));
    ServersService servers(repository, cache);
    runUntil([&] { return !servers.servers().isEmpty(); });

    FakePathMonitor vpnPath;
    SimulatedSystemVPN vpn(dir.filePath(QStringLiteral("vpn.json")), vpnPath, secrets);
    VPNDebugLogger logger(clock);
    VPNStatusService status(vpn, clock, logger);
    const QString plain = sim.plainUrl().toString();
    NetworkReachabilityService reachability(
        std::make_unique<FakePathMonitor>(), status, clock,
        InternetProbe::configuredEndpoints(
            BundleInformation(QJsonObject{{QStringLiteral("CONNECTIVITY_PROBES"), QJsonArray{plain, plain, plain}}})));
    VPNStateService state(settings, status, servers, reachability, clock, StateMachineTiming{.debounce = std::chrono::milliseconds(0)});
    NoAccountState accountState;
    state.setStateService(&accountState);
    VPNConfigurationService profile(vpn, settings, keychain, clock);
    VPNConnectionService connection(vpn, keychain, settings, profile, gateway, state, servers, status, reachability, clock);

    const ServerObjectPtr paris = servers.serverObject(QStringLiteral("par"));
    std::vector<double> times;
    std::vector<double> startedTimes; // connect returned: credentials, profile and tunnel start
    for (int round = 0; round < warmUps + samples && !failed; ++round) {
        bool connected = false;
        const QMetaObject::Connection watch =
            QObject::connect(&state, &VPNStateServiceProtocol::connectionStateChanged, &state,
                             [&](const VPNConnectionState &published) {
                                 connected = connected || published == VPNConnectionState::connected(paris);
                             });
        finished = false;
        QElapsedTimer elapsed;
        elapsed.start();
        auto connecting = run(connection.connect(paris, false, LocationForConnect::city), finished, failed);
        runUntil([&] { return finished; });
        const double started = double(elapsed.nsecsElapsed()) / 1e6;
        runUntil([&] { return failed || connected; });
        const double ms = double(elapsed.nsecsElapsed()) / 1e6;
        QObject::disconnect(watch);
        runUntil([&] { return finished; });
        if (round >= warmUps) {
            times.push_back(ms);
            startedTimes.push_back(started);
        }

        finished = false;
        auto disconnecting = run(connection.disconnect(DisconnectReason::disconnect(false)), finished, failed);
        runUntil([&] {
            return finished && (vpn.status() == NEVPNStatus::disconnected || vpn.status() == NEVPNStatus::invalid);
        });
    }
    if (failed || times.empty())
        return 1;
    std::sort(times.begin(), times.end());
    std::sort(startedTimes.begin(), startedTimes.end());
    std::printf("tunnel started after: %.2f ms (median)\n", startedTimes[startedTimes.size() / 2]);
    std::printf("samples: %zu, fastest %.2f ms, slowest %.2f ms\n", times.size(), times.front(), times.back());
    std::printf("connect ms: %.2f (budget 5)\n", times[times.size() / 2]);
    return 0;
}
