// Times reopening the tray's popover: from the click on the icon to the first frame of the
// popover on screen, with its view already built (it is built once and shown again). The
// window is closed between runs, as a click outside closes it. Median of repeated reopenings.
#include <QApplication>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <cstdio>

#include "app/menubar/PopoverWindow.h"
#include "app/menubar/StatusBarManager.h"
#include "app/screen/QmlModules.h"
#include "bench/support/BenchClient.h"
#include "bench/support/BenchTiming.h"

namespace {
constexpr int runs = 41;
} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    BenchClient client;
    client.application().launch();
    // the tray icon and its popover come shortly after launch
    runUntil([&] { return client.statusItem() != nullptr; });
    BenchStatusItem &item = *client.statusItem();
    StatusBarManager *manager = client.application().menuBar().statusBarManager();
    PopoverWindow *popover = manager ? manager->popover() : nullptr;
    if (!popover) {
        std::fprintf(stderr, "the popover could not be made\n");
        return 1;
    }
    int frames = 0;
    QObject::connect(&popover->window(), &QQuickWindow::frameSwapped, [&frames] { ++frames; });

    // the first opening builds the scene graph; the reopenings are what is measured
    item.click();
    runUntil([&] { return frames > 0; });
    QList<double> reopen;
    for (int run = 0; run < runs; ++run) {
        item.click();  // closes it
        runFor(std::chrono::milliseconds(20));
        const int before = frames;
        const double elapsed = millisecondsOf([&] {
            item.click();
            runUntil([&] { return frames > before; });
        });
        reopen.append(elapsed);
    }
    const bool software = popover->window().rendererInterface()->graphicsApi() == QSGRendererInterface::Software;
    std::printf("popover %dx%d, %s scene graph, %d reopenings\n", popover->window().width(), popover->window().height(),
                software ? "software" : "hardware", runs);
    std::printf("popover reopen ms: %.2f (budget 16)\n", median(reopen));
    return 0;
}
