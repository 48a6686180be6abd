// Times one keystroke of the map screen's search over a 10,000-location catalogue: the three
// matching passes, the grouping and the two sorts, written into the panel. Median over the
// keystrokes of typing several queries.
#include <QCoreApplication>
#include <cstdio>

#include "bench/map/MapBenchScene.h"
#include "bench/support/BenchTiming.h"
#include "tests/app/scenes/map/MapScene.h"

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QList<ServerObjectPtr> catalogue = generatedCatalogue(10000, 1);
    MapScene scene;
    scene.servers->setServers(catalogue);
    furnish(scene, catalogue);
    const auto viewModel = scene.make();
    MapScene::settle();

    QList<double> times;
    for (const QString &query : {QStringLiteral("Städtchen 42"), QStringLiteral("Österreich"), QStringLiteral("uni"),
                                 QStringLiteral(" 9 "), QStringLiteral("SWE")}) {
        for (qsizetype typed = 1; typed <= query.size(); ++typed) {
            times.append(millisecondsOf(
                [&] { viewModel->dispatchInput(MapViewModel::Input::SearchServers, query.left(typed)); }));
        }
        viewModel->dispatchInput(MapViewModel::Input::SearchServers, QString());
    }
    std::printf("%lld keystrokes over %lld locations: slowest %.2f ms\n", qlonglong(times.size()),
                qlonglong(catalogue.size()), *std::max_element(times.begin(), times.end()));
    std::printf("map search keystroke ms: %.2f (budget 3)\n", median(times));
    return 0;
}
