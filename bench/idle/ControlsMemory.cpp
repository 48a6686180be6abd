/*
 * The memory baseline is measured in a child process: controlsResidentMegabytes starts this
 * executable with --controls-memory. The child loads the minimal window, waits for its first
 * swapped frame, runs 10 s more, prints one number and exits 0.
 */
#include "ControlsMemory.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QProcess>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <cstdio>

#include "IdleSample.h"
#include "bench/support/BenchTiming.h"

using namespace std::chrono_literals;

namespace {
constexpr auto afterFirstFrame = 10s;
}  // namespace

int runControlsMemory(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    QQmlApplicationEngine engine;
    engine.load(QUrl(QStringLiteral("qrc:/idle/MinimalControlsWindow.qml")));
    auto *window = engine.rootObjects().isEmpty() ? nullptr : qobject_cast<QQuickWindow *>(engine.rootObjects().first());
    if (!window)
        return 1;
    bool drawn = false;
    // heard on this thread: a render thread may swap
    QObject::connect(window, &QQuickWindow::frameSwapped, &app, [&drawn] { drawn = true; }, Qt::QueuedConnection);
    // Gives up with exit code 1 if no frame is swapped within 60 s.
    if (!runUntil([&drawn] { return drawn; }, 60s))
        return 1;
    runFor(afterFirstFrame);
    std::printf("%f\n", residentMegabytes());
    std::fflush(stdout);
    return 0;
}

std::optional<double> controlsResidentMegabytes(const QProcessEnvironment &environment)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.setProcessEnvironment(environment);
    process.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--controls-memory")});
    // The limit, 70 s, covers the child's 60 s wait for a first frame plus its 10 s run. A child
    // that fails or has not ended by then gives no size.
    if (!runUntil([&process] { return process.state() == QProcess::NotRunning; }, afterFirstFrame + 60s)
        || process.exitCode() != 0)
        return std::nullopt;
    bool number = false;
    // The whole of the child's output must parse as one number.
    const double megabytes = process.readAllStandardOutput().trimmed().toDouble(&number);
    return number ? std::optional<double>(megabytes) : std::nullopt;
}
