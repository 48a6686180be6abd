// Connects to a city a few hundred times and reports the median time from the connect call to the
// published connected state: the client's own work, with an instant system VPN, the in-memory
// secret store, no debounce and a warm connection to the local service.
#include <QCoreApplication>
#include <algorithm>
#include <cstdio>

#include "bench/support/BenchEngine.h"
#include "bench/support/BenchService.h"
#include "bench/support/BenchTiming.h"
#include "tools/servicesim/core/ServiceSim.h"

namespace {

constexpr int warmUps = 20;
constexpr int samples = 300;

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const std::unique_ptr<ServiceSim> sim = startLocalService();
    if (!sim)
        return 1;
    BenchEngine engine(*sim, BenchEngine::simulated());
    if (!engine.isReady()) {
        std::fprintf(stderr, "the engine did not sign in or load the catalogue\n");
        return 1;
    }

    const ServerObjectPtr paris = engine.city(QStringLiteral("par"));
    QList<double> times;
    QList<double> startedTimes;
    for (int round = 0; round < warmUps + samples; ++round) {
        const auto connect = engine.connect(paris);
        if (!connect || !engine.disconnect())
            return 1;
        if (round >= warmUps) {
            times.append(connect->connected);
            startedTimes.append(connect->started);
        }
    }
    std::printf("tunnel started after: %.2f ms (median)\n", median(startedTimes));
    std::printf("samples: %lld, fastest %.2f ms, slowest %.2f ms\n", qlonglong(times.size()),
                *std::min_element(times.begin(), times.end()), *std::max_element(times.begin(), times.end()));
    std::printf("connect ms: %.2f (budget 5)\n", median(times));
    return 0;
}
