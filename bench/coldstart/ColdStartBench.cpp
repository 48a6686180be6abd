// Times a cold start to the first frame on screen, each in a process of its own: the client, as
// its executable assembles it (container, tray, shell, main window with its screens), against a
// bare Qt Quick window of the same size. Each child says when its first frame is swapped, so what
// follows (teardown, exit) is not counted. The two alternate; the ratio of the medians is printed.
#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QQuickItem>
#include <QQuickWindow>
#include <cstdio>
#include <utility>

#include "app/screen/QmlModules.h"
#include "bench/support/BenchClient.h"
#include "bench/support/BenchTiming.h"

namespace {
constexpr int runs = 15;
constexpr double target = 1.5;

const QByteArray firstFrame = QByteArrayLiteral("first frame\n");

// Tells the parent once `window` has shown its first frame, then quits.
void quitOnFirstFrame(QQuickWindow &window)
{
    QObject::connect(&window, &QQuickWindow::frameSwapped, qApp, [] {
        static bool told = false;
        if (!std::exchange(told, true)) {
            std::fputs(firstFrame.constData(), stdout);
            std::fflush(stdout);
        }
        QCoreApplication::quit();
    }, Qt::DirectConnection);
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

int clientWindow(int argc, char **argv)
{
    QApplication app(argc, argv);
    BenchClient client;
    VarnholdApplication &application = client.application();
    application.launch();
    QQuickWindow *window = application.shell().window();
    if (!window)
        return 1;
    quitOnFirstFrame(*window);
    return app.exec();
}

// Milliseconds from starting this executable in `mode` to its first frame; negative when it failed.
double timedStart(const QString &self, const QString &mode)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer timer;
    timer.start();
    process.start(self, {mode});
    QByteArray said;
    while (!said.contains(firstFrame) && process.waitForReadyRead(60000))
        said += process.readAllStandardOutput();
    const double elapsed = double(timer.nsecsElapsed()) / 1e6;
    if (!said.contains(firstFrame) || !process.waitForFinished(60000) || process.exitCode() != 0)
        return -1;
    return elapsed;
}
} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (mode == QLatin1String("--bare"))
        return bareWindow(argc, argv);
    if (mode == QLatin1String("--client"))
        return clientWindow(argc, argv);

    QCoreApplication app(argc, argv);
    const QString self = QCoreApplication::applicationFilePath();
    QList<double> bare;
    QList<double> full;
    for (int run = 0; run < runs; ++run) {
        const double bareMs = timedStart(self, QStringLiteral("--bare"));
        const double clientMs = timedStart(self, QStringLiteral("--client"));
        if (bareMs < 0 || clientMs < 0) {
            std::fprintf(stderr, "a start failed\n");
            return 1;
        }
        bare.append(bareMs);
        full.append(clientMs);
    }
    const double bareMedian = median(bare);
    const double clientMedian = median(full);
    std::printf("bare window ms: %.2f (median of %d)\n", bareMedian, runs);
    std::printf("client ms: %.2f (median of %d)\n", clientMedian, runs);
    std::printf("coldstart ratio: %.2f (target <= %.2f)\n", clientMedian / bareMedian, target);
    return 0;
}
