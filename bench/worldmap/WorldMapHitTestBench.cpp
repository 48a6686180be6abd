// Times the canvas's hit test among 10,000 markers spread over the whole map: the grid's lookup
// for points on, beside and between markers, at three scales. Median of batches, per lookup.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <cstdio>
#include <vector>

#include "app/scenes/map/canvas/MapProjection.h"
#include "app/scenes/map/canvas/MarkerHitGrid.h"
#include "app/scenes/map/MapConfiguration.h"
#include "bench/support/BenchTiming.h"
#include "bench/worldmap/WorldMapMarkers.h"

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QList<MapAnnotation> markers = markersWithin(QRectF(0, 0, 8004, 4994), 10000);
    std::vector<MarkerHitGrid::Marker> hits;
    for (int i = 0; i < markers.size(); ++i) {
        const MapAnnotation &marker = markers[i];
        // markersWithin keeps only markers whose projection exists, so the optional is set here;
        // each entry pairs that pixel with the hit side for the marker's kind and its index in
        // markers.
        hits.push_back({*projectedPixel(marker.coordinate.latitude, marker.coordinate.longitude),
                        MarkerSizes::hitSide(marker.displayKind()), i});
    }
    MarkerHitGrid grid(MapConfiguration::mapSize);
    // Built once over the whole map; every lookup at every scale reads this same grid, with the
    // frame passed to find.
    grid.rebuild(hits);

    // A fixed seed gives every run the same probe points, so medians compare across runs.
    QRandomGenerator random(5);
    constexpr int batch = 20000;
    QList<double> perLookup;
    int found = 0;
    for (const double scale : {0.5, 1.0, 2.0}) {
        const MapFrame frame{scale, 0, 0, QSizeF(1280, 800), MapConfiguration::mapSize};
        std::vector<QPointF> points;
        for (int i = 0; i < batch; ++i) {
            const auto &target = hits[size_t(random.bounded(int(hits.size())))];
            // A random marker's canvas position at this scale, moved by up to 15 points on each
            // axis, so probes land on, beside or between markers.
            points.push_back(frame.canvasPoint(target.pixel) + QPointF(random.bounded(30.0) - 15, random.bounded(30.0) - 15));
        }
        for (int round = 0; round < 15; ++round) {
            QElapsedTimer timer;
            timer.start();
            for (const QPointF &point : points)
                found += grid.find(point, frame).has_value() ? 1 : 0;
            // One round's time divided by its 20,000 lookups; three scales of 15 rounds give 45
            // samples for the median.
            perLookup.append(timer.nsecsElapsed() / 1e6 / batch);
        }
    }
    // 45 samples × 20,000 gives 900,000 lookups; the hit count is printed beside it.
    std::printf("lookups %lld, hits %d\n", static_cast<long long>(perLookup.size()) * batch, found);
    std::printf("worldmap_hit_test ms: %.4f (budget 0.005)\n", median(perLookup));
    return 0;
}
