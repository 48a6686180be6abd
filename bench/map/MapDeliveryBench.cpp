// Times a delivery of a 10,000-location catalogue to the map screen's view model, signed in
// and connected: selectable list, sort, search index, markers, recents and favourites, until
// every queued step of the delivery has run. Median of repeated deliveries of new catalogues.
#include <QCoreApplication>
#include <cstdio>

#include "bench/map/MapBenchScene.h"
#include "bench/support/BenchTiming.h"
#include "tests/app/scenes/map/MapScene.h"

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    constexpr int locations = 10000;
    constexpr int runs = 21;
    QList<QList<ServerObjectPtr>> catalogues;
    for (int run = 0; run <= runs; ++run)
        catalogues.append(generatedCatalogue(locations, quint32(run + 1)));

    MapScene scene;
    scene.servers->setServers(catalogues.first());
    furnish(scene, catalogues.first());
    const auto viewModel = scene.make();
    MapScene::settle();

    QList<double> times;
    for (int run = 1; run <= runs; ++run) {
        times.append(millisecondsOf([&] {
            scene.servers->setServers(catalogues.at(run));
            MapScene::settle();
        }));
        if (viewModel->output().mapAnnotations.size() != catalogues.at(run).size() - locations / 50)
            qFatal("the delivery did not reach the markers");
    }
    std::printf("%d locations, %d deliveries: fastest %.2f ms, slowest %.2f ms\n", locations, runs,
                *std::min_element(times.begin(), times.end()), *std::max_element(times.begin(), times.end()));
    std::printf("map delivery ms: %.2f (budget 20)\n", median(times));
    return 0;
}
