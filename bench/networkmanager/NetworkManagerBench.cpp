// Times our connect (the connection engine's connect until the published connected state) through
// NetworkManager and its strongSwan plugin, as a normal user, beside the same connect on the
// strongSwan backend over charon's VICI socket: one responder, one client namespace, one local
// service, one run. Run as root.
#include <QCoreApplication>
#include <cstdio>
#include <memory>

#include "bench/support/BenchEngine.h"
#include "bench/support/BenchService.h"
#include "bench/support/BenchTiming.h"
#include "foundation/clock/Clock.h"
#include "platform/networkmanager/NetworkManagerSystemVPN.h"
#include "platform/strongswan/StrongSwanSystemVPN.h"
#include "tests/platform/networkmanager/endtoend/NetworkManagerWorld.h"
#include "tests/platform/strongswan/endtoend/CharonPair.h"
#include "tools/servicesim/core/ServiceSim.h"

using namespace std::chrono_literals;

namespace {

constexpr int rounds = 21;
const QString kCity = QStringLiteral("fra");  // the responder's certificate names its server

struct Backend
{
    const char *name;
    std::unique_ptr<BenchEngine> engine;
    QList<double> started;
    QList<double> connected;

    // One connect and disconnect; whether both worked.
    bool round(const ServerObjectPtr &city, bool record)
    {
        const auto times = engine->connect(city);
        if (!times || !engine->disconnect())
            return false;
        if (record) {
            started.append(times->started);
            connected.append(times->connected);
        }
        return true;
    }
};

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // the service names its own user for each account: the responder takes any, with the password it hands out
    NetworkManagerWorld world(CharonPair::servicePassword(), NetworkManagerWorld::Polkit::allow,
                              /*keepClientCharon*/ true);
    if (!world.isReady()) {
        std::fprintf(stderr, "no NetworkManager world: %s%s\n", qPrintable(world.skipReason()), qPrintable(world.error()));
        return 1;
    }
    const std::unique_ptr<ServiceSim> sim = startLocalService();
    if (!sim)
        return 1;
    world.serve(*sim);

    NetworkManagerSystemVPN *networkManager = nullptr;
    Backend throughNetworkManager{"NetworkManager", std::make_unique<BenchEngine>(
        *sim, [&](const QString &folder, PathMonitorProtocol &monitor, SecretStoreProtocol &secrets, Clock &clock) {
            auto vpn = std::make_unique<NetworkManagerSystemVPN>(
                world.connectAsClient(QStringLiteral("bench")), world.clientOptions(folder + QStringLiteral("/profile.json")),
                monitor, secrets, clock);
            networkManager = vpn.get();
            return vpn;
        })};
    StrongSwanSystemVPN *strongSwan = nullptr;
    Backend overVici{"strongSwan", std::make_unique<BenchEngine>(
        *sim, [&](const QString &folder, PathMonitorProtocol &monitor, SecretStoreProtocol &secrets, Clock &clock) {
            StrongSwanSystemVPN::Options options;
            options.socketPath = world.clientVici();
            options.stateFile = folder + QStringLiteral("/profile.json");
            options.caFiles = {NetworkManagerWorld::caFile()};
            options.startTimeout = 8s;
            auto vpn = std::make_unique<StrongSwanSystemVPN>(options, monitor, secrets, clock);
            strongSwan = vpn.get();
            return vpn;
        })};
    if (!throughNetworkManager.engine->isReady() || !overVici.engine->isReady()
        || !runUntil([&] { return networkManager->isSynchronised() && strongSwan->isSynchronised(); }, 10s)) {
        std::fprintf(stderr, "an engine did not sign in, load the catalogue or reach its system VPN\n");
        return 1;
    }
    const ServerObjectPtr city = throughNetworkManager.engine->city(kCity);

    // a tunnel of one may still be going away when its stop returns: each connect starts from a quiet namespace
    const auto settle = [] { runFor(100ms); };
    // warm-up: NetworkManager starts charon-nm, charon loads the CA, the service's connections open
    for (Backend *backend : {&throughNetworkManager, &overVici}) {
        if (!backend->round(city, false)) {
            std::fprintf(stderr, "a warm-up connect through %s failed\n%s\n", backend->name, qPrintable(world.logs()));
            return 1;
        }
        settle();
    }
    // Rounds alternate the two, so a busy machine slows both alike; the medians count.
    for (int round = 0; round < rounds; ++round) {
        for (Backend *backend : {&throughNetworkManager, &overVici}) {
            if (!backend->round(city, true)) {
                std::fprintf(stderr, "a connect through %s failed in round %d\n%s\n", backend->name, round,
                             qPrintable(world.logs()));
                return 1;
            }
            settle();
        }
    }
    for (const Backend *backend : {&throughNetworkManager, &overVici})
        std::printf("%s: connect returned after %.2f ms, connected after %.2f ms (medians of %d)\n", backend->name,
                    median(backend->started), median(backend->connected), rounds);
    std::printf("networkmanager-connect ratio: %.2f (target <= 2)\n",
                median(throughNetworkManager.connected) / median(overVici.connected));
    return 0;
}
