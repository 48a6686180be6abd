// Times reopening the tray's popover: from the click on the icon to the first frame of the
// popover on screen, with its view already built (it is built once and shown again), its
// connection panel over a catalogue of 300 locations. The window is closed between runs, as a
// click outside closes it. Median of repeated reopenings.
#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <cstdio>

#include "app/connection/ConnectionStatusManager.h"
#include "app/menubar/PopoverWindow.h"
#include "app/menubar/StatusBarManager.h"
#include "app/scenes/map/MapPopoverViewModel.h"
#include "app/scenes/map/MapViewModel.h"
#include "app/screen/QmlModules.h"
#include "app/screen/ScreenLoader.h"
#include "app/window/TabBarManager.h"
#include "bench/support/BenchStatusItem.h"
#include "bench/support/BenchTiming.h"
#include "foundation/clock/Clock.h"
#include "platform/appearance/SystemColorScheme.h"
#include "platform/placement/ActivationPolicy.h"
#include "tests/app/scenes/map/MapScene.h"

namespace {
constexpr int runs = 41;

class LightScheme final : public SystemColorSchemeProtocol
{
public:
    bool prefersDark() const override { return false; }
};

class NoTaskbar final : public TaskbarPresenceProtocol
{
public:
    void setSkipTaskbar(QWindow &, bool) override {}
};
} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    ScreenLoader loader(engine);

    MapScene scene;
    QList<ServerObjectPtr> catalogue;
    for (int i = 0; i < 300; ++i)
        catalogue << MapScene::location(QStringLiteral("City %1").arg(i), QStringLiteral("Country %1").arg(i / 3),
                                        QStringLiteral("C%1").arg(i), QStringLiteral("K%1").arg(i / 3));
    scene.servers->setServers(catalogue);
    auto viewModel = std::make_unique<MapViewModel>(
        MapRouterEvents(), scene.services(),
        std::make_unique<ConnectionStatusManager>(*scene.vpnState, *scene.ip, *scene.auth), scene.clock);
    scene.publish(VPNConnectionState::connected(catalogue.first()));
    scene.ip->send(QStringLiteral("203.0.113.74"));
    TabBarManager tabBarManager(nullptr);
    BenchStatusItem item;
    LightScheme scheme;
    NoTaskbar presence;
    StatusBarManager manager(std::make_unique<MapPopoverViewModel>(std::move(viewModel), nullptr), item,
                             StatusBarManager::Parts{loader, tabBarManager, scheme, presence, Clock::system()});
    PopoverWindow *popover = manager.popover();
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
