// Times a tab switch in the main window's tab bar: from the press reaching the view model to the
// next frame the window has rendered, on the offscreen software renderer. The bar stands on the
// preview's services at rest with placeholder tabs. Median of many switches round the four tabs.
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickItem>
#include <cstdio>

#include "app/screen/QmlModules.h"
#include "app/screen/ScreenLoader.h"
#include "app/screen/ScreenWindow.h"
#include "tools/screenshot/previews/TabBarPreview.h"
#include "app/tabbar/TabBarViewModel.h"
#include "bench/support/BenchTiming.h"

namespace {
constexpr int switches = 80;
} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    ScreenLoader loader(engine);
    TabBarPreview preview(loader);
    ScreenWindow window({768, 689});
    QQuickItem *tabBar = preview.builder().build();
    if (!tabBar) {
        std::fprintf(stderr, "the tab bar could not be made\n");
        return 1;
    }
    window.show(tabBar);
    auto *viewModel = qvariant_cast<TabBarViewModel *>(tabBar->property("viewModel"));
    if (!runUntil([&] { return viewModel->output().tabViews.size() == 4; }, std::chrono::seconds(5))) {
        std::fprintf(stderr, "the tab screens never came\n");
        return 1;
    }
    ScreenWindow::grab(window.window());  // settled, with every screen drawn once

    bool swapped = false;
    QObject::connect(&window.window(), &QQuickWindow::frameSwapped, [&] { swapped = true; });
    QList<double> perSwitch;
    for (int i = 1; i <= switches; ++i) {
        swapped = false;
        QElapsedTimer timer;
        timer.start();
        viewModel->handleDidSelectTab(i % 4);
        if (!runUntil([&] { return swapped; }, std::chrono::seconds(2))) {
            std::fprintf(stderr, "no frame after switch %d\n", i);
            return 1;
        }
        perSwitch.append(double(timer.nsecsElapsed()) / 1e6);
    }
    std::printf("768x689 main window, %d switches round the four tabs\n", switches);
    std::printf("tab switch ms: %.2f (budget 16)\n", median(perSwitch));
    return 0;
}
