// Times one painted frame of the world map at 1280 x 800 with 10,000 markers in view, as the
// software scene graph paints it (a clear, then the item into an image), while the camera pans
// and zooms between frames. Median of the frames after a warm-up pass over the same path, in the
// process's processor time (every thread's), which a busy machine does not stretch as it does the
// wall clock; the wall clock's median is printed too.
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "app/scenes/map/canvas/MapScrollView.h"
#include "app/scenes/map/canvas/MapTilePack.h"
#include "bench/support/BenchTiming.h"
#include "bench/worldmap/WorldMapMarkers.h"

namespace {

constexpr QSize viewSize(1280, 800);
constexpr int frames = 240;

double processMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

// The camera of frame `i`: scale between 0.9 and 1.3, offsets swinging by up to 120 points.
MapState cameraOf(int i)
{
    MapState state;
    state.containerSize = viewSize;
    state.scale = 1.1 + 0.2 * std::sin(i * 0.07);
    state.xOffset = 120 * std::sin(i * 0.05);
    state.yOffset = 80 * std::cos(i * 0.04);
    return state;
}

}  // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (!MapTilePack::application().isValid()) {
        std::fprintf(stderr, "worldmap_frame_bench: the map's tiles are missing\n");
        return 1;
    }
    MapScrollView canvas;
    canvas.setSize(viewSize);
    // markers inside what every frame shows: the centre of the map, narrowed by the largest zoom
    // and pan
    const double reach = 1.3;
    const QRectF inView(4002 - (640 - 130) / reach, 2497 - (400 - 90) / reach, 2 * (640 - 130) / reach,
                        2 * (400 - 90) / reach);
    canvas.setAnnotations(markersWithin(inView, 10000));
    QImage target(viewSize, QImage::Format_ARGB32_Premultiplied);
    QList<double> times, wall;
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < frames; ++i) {
            canvas.setMapState(cameraOf(i));
            QElapsedTimer timer;
            timer.start();
            const double start = processMilliseconds();
            QPainter painter(&target);
            painter.setCompositionMode(QPainter::CompositionMode_Source);
            painter.fillRect(target.rect(), Qt::transparent);
            painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
            canvas.paint(&painter);
            painter.end();
            if (pass == 1) {
                times.append(processMilliseconds() - start);
                wall.append(timer.nsecsElapsed() / 1e6);
            }
        }
    }
    std::printf("frames %lld, tiles decoded %d (%.1f MB)\n", static_cast<long long>(times.size()),
                canvas.tileCache().decodedTiles(), canvas.tileCache().bytes() / 1048576.0);
    std::printf("wall clock median %.2f ms\n", median(wall));
    std::printf("worldmap_frame ms: %.2f (budget 5)\n", median(times));
    return 0;
}
