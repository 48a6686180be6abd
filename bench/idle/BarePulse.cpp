/*
 * Both ends of the bare pulse baseline live here: runBarePulse is the child, started by
 * BarePulseProcess::start as this same executable with --bare-pulse. The two talk one line at a
 * time over the child's standard input and output. The child announces its rendering once, then
 * for each duration line it receives it pulses, measures and answers with three numbers; closing
 * its input ends it.
 */
#include "BarePulse.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QTimer>
#include <cstdio>
#include <iostream>
#include <string>

#include "app/scenes/map/canvas/MapAnimationSteps.h"
#include "app/shell/MacOSVpnApp.h"
#include "bench/support/BenchTiming.h"

using namespace std::chrono_literals;

namespace {
// the halo at its widest: 1.5 times the connected marker's 26 points, swollen by 1.3
constexpr double haloDiameter = 1.5 * 26 * 1.3;
// the client's pulse has run all along; the bare one runs a while before it is measured
constexpr auto warmUp = 500ms;
// Slack added to every wait for an answer, on top of the time the child spends warming up and
// measuring.
constexpr auto answerSlack = 30s;
}  // namespace

int runBarePulse(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    QQmlApplicationEngine engine;
    engine.loadData(QStringLiteral("import QtQuick\n"
                                   "Window { width: %1; height: %2; visible: true; color: \"white\"\n"
                                   "  Rectangle { objectName: \"halo\"; x: 200; y: 200; width: %3; height: %3;\n"
                                   "    radius: %3 / 2; color: \"#3334C759\" } }")
                        .arg(MacOSVpnApp::kWindowWidth)
                        .arg(MacOSVpnApp::kWindowHeight)
                        .arg(haloDiameter)
                        .toUtf8());
    auto *window = engine.rootObjects().isEmpty() ? nullptr : qobject_cast<QQuickWindow *>(engine.rootObjects().first());
    QObject *halo = window ? window->findChild<QObject *>(QStringLiteral("halo")) : nullptr;
    if (!halo)
        return 1;
    PulseState pulse;
    QTimer ticks;
    ticks.setInterval(33ms);
    // Every 33 ms the pulse arithmetic advances and the disc is rescaled. The diameter already
    // carries the 1.3 swell, so a haloScale of 1.3 gives scale 1.0, a disc of 50.7 points.
    QObject::connect(&ticks, &QTimer::timeout, halo, [&pulse, halo] {
        pulse.tick();
        halo->setProperty("scale", pulse.haloScale() / 1.3);
    });
    // The window gets a second to show and draw before the parent is told it is ready.
    runFor(1s);
    std::printf("ready %s\n", qPrintable(renderingOf(*window)));
    std::fflush(stdout);
    // between measurements it waits here, drawing nothing
    for (std::string line; std::getline(std::cin, line);) {
        ticks.start();
        runFor(warmUp);
        // Each line is a length in milliseconds. The timer runs only for the warm-up and the
        // measurement, so the window draws nothing between requests.
        const IdleSample sample = measureIdle(*window, std::chrono::milliseconds(std::stoll(line)));
        ticks.stop();
        std::printf("%d %f %f\n", sample.frames, sample.cpuMs, sample.seconds);
        std::fflush(stdout);
    }
    return 0;
}

BarePulseProcess::BarePulseProcess()
{
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
}

BarePulseProcess::~BarePulseProcess()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.closeWriteChannel();  // its end of input ends it
    // Waits 5 s for the child's loop to end, then kills it; the second wait reaps the killed
    // child.
    if (!m_process.waitForFinished(5000))
        m_process.kill();
    m_process.waitForFinished(5000);
}

bool BarePulseProcess::start(const QProcessEnvironment &environment)
{
    m_process.setProcessEnvironment(environment);
    m_process.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--bare-pulse")});
    if (!m_process.waitForStarted(10000))
        return false;
    const std::optional<QString> said = nextLine(answerSlack);
    if (!said || !said->startsWith(QStringLiteral("ready ")))
        return false;
    // Six is the length of "ready ", so what remains is the rendering the child named.
    m_rendering = said->mid(6);
    return true;
}

std::optional<IdleSample> BarePulseProcess::measure(std::chrono::milliseconds duration)
{
    m_process.write(QByteArray::number(qint64(duration.count())) + '\n');
    // The child warms up and measures before it answers, so a 2 s turn waits up to 2 + 0.5 + 30 =
    // 32.5 s.
    const std::optional<QString> said = nextLine(duration + warmUp + answerSlack);
    const QStringList parts = said ? said->split(QLatin1Char(' ')) : QStringList();
    if (parts.size() != 3)
        return std::nullopt;
    return IdleSample{parts[0].toInt(), parts[1].toDouble(), parts[2].toDouble()};
}

std::optional<QString> BarePulseProcess::nextLine(std::chrono::milliseconds timeout)
{
    // Stops once a whole line is buffered or the child has ended. canReadLine is checked again
    // because a child that ended may have left no full line.
    if (!runUntil([this] { return m_process.canReadLine() || m_process.state() == QProcess::NotRunning; }, timeout)
        || !m_process.canReadLine())
        return std::nullopt;
    return QString::fromUtf8(m_process.readLine()).trimmed();
}
