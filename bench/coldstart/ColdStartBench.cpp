// Times a cold start to the first frame on screen, each in a process of its own: the client, as
// its executable assembles it (container, tray, shell, main window), to the first frame that shows
// its tab bar with the selected tab's screen; a minimal Qt Quick Controls application (an
// application window of the same size with a label and a button) as the baseline; and a bare Qt
// Quick window beside them. Each child says when that frame is swapped, so what follows (the
// screens made after it, teardown, exit) is not counted. They alternate; medians are compared.
// Once offscreen, as the view tests draw, and once on an X display (its own Xvfb when none is
// named), where each picks its renderer by itself: the client as its executable does.
#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <cstdio>
#include <functional>
#include <utility>

#include "app/screen/QmlModules.h"
#include "app/tabbar/TabBarViewModel.h"
#include "bench/support/BenchClient.h"
#include "bench/support/BenchTiming.h"
#include "bench/support/RendererName.h"
#include "bench/support/XDisplay.h"
#include "platform/display/RendererChoice.h"

namespace {
constexpr int runs = 31;
constexpr double target = 1.5;

// what a child says, followed by its renderer's name, once its first frame is swapped
const QByteArray firstFrame = QByteArrayLiteral("first frame ");

// Tells the parent once `window` has swapped a frame in which `complete` holds, then quits. On the
// main thread: a threaded render loop swaps on its own thread, where neither the item tree may be
// walked nor the application quit.
void quitOnFirstFrame(QQuickWindow &window, std::function<bool()> complete = [] { return true; })
{
    QObject::connect(&window, &QQuickWindow::frameSwapped, qApp, [&window, complete = std::move(complete)] {
        static bool told = false;
        if (told || !complete())
            return;
        told = true;
        std::printf("%s%s\n", firstFrame.constData(), qPrintable(rendererName(window)));
        std::fflush(stdout);
        QCoreApplication::quit();
    }, Qt::QueuedConnection);
}

QQuickItem *findNamed(QQuickItem *root, const QString &name)
{
    if (root->objectName() == name)
        return root;
    for (QQuickItem *child : root->childItems()) {
        if (QQuickItem *found = findNamed(child, name))
            return found;
    }
    return nullptr;
}

// The tab bar is on screen with the selected tab's screen in it.
bool showsTheSelectedTab(QQuickWindow &window)
{
    QQuickItem *tabBar = findNamed(window.contentItem(), QStringLiteral("tabBar"));
    const auto *viewModel = tabBar ? qvariant_cast<TabBarViewModel *>(tabBar->property("viewModel")) : nullptr;
    if (!viewModel || !tabBar->isVisible())
        return false;
    const TabBarViewModel::Output &output = viewModel->output();
    for (const TabBarScreen &entry : output.tabViews) {
        if (entry.tab == output.selectedTab)
            return entry.screen && entry.screen->isVisible();
    }
    return false;
}

int bareWindow(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    QQuickWindow window;
    window.resize(MacOSVpnApp::kWindowWidth, MacOSVpnApp::kWindowHeight);
    window.setColor(Qt::white);
    quitOnFirstFrame(window);
    window.show();
    return app.exec();
}

int controlsApplication(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    QQmlApplicationEngine engine;
    QObject::connect(&engine, &QQmlApplicationEngine::objectCreated, &app, [](QObject *made) {
        if (auto *window = qobject_cast<QQuickWindow *>(made))
            quitOnFirstFrame(*window);
        else
            QCoreApplication::exit(1);
    });
    engine.load(QUrl(QStringLiteral("qrc:/coldstart/MinimalControlsWindow.qml")));
    return app.exec();
}

int clientWindow(int argc, char **argv)
{
    RendererChoice::prepareForThisProcess(argc, argv);
    QApplication app(argc, argv);
    BenchClient client;
    VarnholdApplication &application = client.application();
    application.launch();
    QQuickWindow *window = application.shell().window();
    if (!window)
        return 1;
    quitOnFirstFrame(*window, [window] { return showsTheSelectedTab(*window); });
    return app.exec();
}

struct Start
{
    double ms = -1;  // negative when it failed
    QString renderer;
};

// From starting this executable in `mode` to its first frame.
Start timedStart(const QString &self, const QString &mode)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer timer;
    timer.start();
    process.start(self, {mode});
    // the client writes lines of its own before the first frame's
    QByteArray said;
    qsizetype at = -1;
    qsizetype end = -1;
    while ((at = said.indexOf(firstFrame)) < 0 || (end = said.indexOf('\n', at)) < 0) {
        if (!process.waitForReadyRead(60000))
            break;
        said += process.readAllStandardOutput();
    }
    const double elapsed = double(timer.nsecsElapsed()) / 1e6;
    if (at < 0 || end < 0 || !process.waitForFinished(60000) || process.exitCode() != 0)
        return {};
    const qsizetype from = at + firstFrame.size();
    return {elapsed, QString::fromUtf8(said.mid(from, end - from).trimmed())};
}

// The three sides started in turns on `platform`; whether every start succeeded.
bool measureOn(const QString &platform, const QString &where)
{
    qputenv("QT_QPA_PLATFORM", platform.toUtf8());
    const QString self = QCoreApplication::applicationFilePath();
    QList<double> bare;
    QList<double> controls;
    QList<double> full;
    QString renderers;
    for (int run = 0; run < runs; ++run) {
        const Start bareStart = timedStart(self, QStringLiteral("--bare"));
        const Start controlsStart = timedStart(self, QStringLiteral("--controls"));
        const Start clientStart = timedStart(self, QStringLiteral("--client"));
        if (bareStart.ms < 0 || controlsStart.ms < 0 || clientStart.ms < 0) {
            std::fprintf(stderr, "a start failed %s\n", qPrintable(where));
            return false;
        }
        bare.append(bareStart.ms);
        controls.append(controlsStart.ms);
        full.append(clientStart.ms);
        renderers = QStringLiteral("client %1, controls application %2, bare window %3")
                        .arg(clientStart.renderer, controlsStart.renderer, bareStart.renderer);
    }
    const double bareMedian = median(bare);
    const double controlsMedian = median(controls);
    const double clientMedian = median(full);
    std::printf("%s:\n", qPrintable(where));
    std::printf("renderers: %s\n", qPrintable(renderers));
    std::printf("bare window ms: %.2f (median of %d)\n", bareMedian, runs);
    std::printf("controls application ms: %.2f (median of %d)\n", controlsMedian, runs);
    std::printf("client ms: %.2f (median of %d)\n", clientMedian, runs);
    std::printf("client against the bare window: %.2f\n", clientMedian / bareMedian);
    std::printf("coldstart ratio: %.2f (target <= %.2f)\n", clientMedian / controlsMedian, target);
    std::fflush(stdout);
    return true;
}
} // namespace

int main(int argc, char **argv)
{
    const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (mode == QLatin1String("--bare"))
        return bareWindow(argc, argv);
    if (mode == QLatin1String("--controls"))
        return controlsApplication(argc, argv);
    if (mode == QLatin1String("--client"))
        return clientWindow(argc, argv);

    QCoreApplication app(argc, argv);
    if (!measureOn(QStringLiteral("offscreen"), QStringLiteral("offscreen")))
        return 1;
    const XDisplay display;
    if (!display.ready()) {
        std::fprintf(stderr, "no X display to measure on\n");
        return 1;
    }
    return measureOn(QStringLiteral("xcb"), QStringLiteral("on the X display ") + display.description()) ? 0 : 1;
}
