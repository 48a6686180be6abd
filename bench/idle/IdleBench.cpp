// What the client costs while nothing moves: frames swapped per second and processor milliseconds
// per second of the whole process, over 10 s of each state once it has come to rest. Signed out
// and signed in on each tab, connected on the map tab (the halo's pulse) and with the window
// hidden; then, in a process of its own, a bare Qt Quick window of the same size pulsing one
// circle of the halo's size at 30 Hz. The ratio is the connected map's processor time over the
// bare pulse's. The client runs as the journeys run it, against the local service started as a
// process of its own, as a user's client meets it: only the client's process is measured.
#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QTimer>
#include <cstdio>
#include <gtest/gtest.h>
#include <optional>
#include <sys/resource.h>

#include "JourneyFixture.h"
#include "ServiceProcess.h"
#include "app/scenes/map/canvas/HostedMapView.h"
#include "app/scenes/map/canvas/MapAnimationSteps.h"
#include "app/scenes/map/canvas/MapScrollView.h"
#include "app/shell/MacOSVpnApp.h"
#include "bench/support/BenchTiming.h"
#include "tests/support/view/FrameCounter.h"

using namespace std::chrono_literals;

namespace {
constexpr auto measured = 10s;
constexpr double target = 1.5;
// the halo at its widest: 1.5 times the connected marker's 26 points, swollen by 1.3
constexpr double haloDiameter = 1.5 * 26 * 1.3;

struct Sample
{
    int frames = 0;
    double cpuMs = 0;
    double seconds = 0;
    double framesPerSecond() const { return frames / seconds; }
    double cpuMsPerSecond() const { return cpuMs / seconds; }
};

double processCpuMs()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval &t) { return t.tv_sec * 1000.0 + t.tv_usec / 1000.0; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// The pointer leaves the window, as for a user who turned to another application: while it rests
// over the window, Qt hands it to the items under it again after every frame.
void pointerLeaves(QQuickWindow &window)
{
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&window, &leave);
}

// Runs the event loop, sleeping between events, for the measured time.
Sample measure(QQuickWindow &window)
{
    const FrameCounter frames(window);
    const double cpu = processCpuMs();
    QElapsedTimer elapsed;
    elapsed.start();
    runFor(measured);
    return {frames.frames(), processCpuMs() - cpu, double(elapsed.nsecsElapsed()) / 1e9};
}

void print(const QString &state, const Sample &sample)
{
    std::printf("%-34s frames/s %6.2f  processor ms/s %7.2f  frames in %d s: %d\n", qPrintable(state),
                sample.framesPerSecond(), sample.cpuMsPerSecond(), int(std::chrono::seconds(measured).count()),
                sample.frames);
    std::fflush(stdout);
}

std::optional<Sample> connectedMap;
int stillStatesThatDrew = 0;

class IdleBench : public JourneyFixture
{
protected:
    IdleBench() { serviceInThisProcess = false; }
    void SetUp() override
    {
        ASSERT_TRUE(m_service.start()) << "the local service did not start";
        JourneyFixture::SetUp();
    }
    QJsonObject runConfigurationValues() const override { return m_service.runConfigurationValues(); }

    void measureEveryTab(const QString &account)
    {
        for (const QString &icon : tabIcons) {
            ASSERT_TRUE(openTab(icon));
            pointerLeaves(window().window());
            ASSERT_TRUE(comesToRest("the window to rest without the pointer"));
            const Sample sample = measure(window().window());
            print(account + QStringLiteral(", ") + icon, sample);
            stillStatesThatDrew += sample.frames > 0;
        }
    }

    MapScrollView *canvas()
    {
        auto *host = qobject_cast<HostedMapView *>(window().item(QStringLiteral("hostedMap")));
        return host ? &host->canvas() : nullptr;
    }

private:
    ServiceProcess m_service;
};

TEST_F(IdleBench, EachStateAtRest)
{
    startClient();
    ASSERT_NO_FATAL_FAILURE(measureEveryTab(QStringLiteral("signed out")));
    ASSERT_TRUE(openTab(tabIcons.first()));
    ASSERT_NO_FATAL_FAILURE(signInThroughTheBrowser());
    ASSERT_NO_FATAL_FAILURE(measureEveryTab(QStringLiteral("signed in, disconnected")));

    ASSERT_TRUE(openTab(tabIcons.first()));
    ASSERT_TRUE(click(QStringLiteral("mainButton")));
    ASSERT_TRUE(waitFor([this] { return canvas() && canvas()->isPulsing() && !canvas()->isFlying(); },
                        "the connected marker's pulse", 30s));
    pointerLeaves(window().window());
    runFor(1s);  // the panel's changes end
    connectedMap = measure(window().window());
    print(QStringLiteral("connected, map (pulse)"), *connectedMap);

    window().window().hide();
    ASSERT_TRUE(waitFor([this] { return !window().window().isVisible(); }, "the window to hide"));
    const Sample hidden = measure(window().window());
    print(QStringLiteral("connected, window hidden"), hidden);
    stillStatesThatDrew += hidden.frames > 0;
}

// The bare pulse: its own process, so nothing of the client or the local service counts. One disc
// of the halo's widest size, scaled by the map's own pulse arithmetic every 1/30 s.
int barePulse(int argc, char **argv)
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
    QObject::connect(&ticks, &QTimer::timeout, halo, [&pulse, halo] {
        pulse.tick();
        halo->setProperty("scale", pulse.haloScale() / 1.3);
    });
    ticks.start(33ms);
    runFor(1s);
    const Sample sample = measure(*window);
    std::printf("%d %f %f", sample.frames, sample.cpuMs, sample.seconds);
    return 0;
}

// Prints each failure, since the bench leaves out the test runner's own report.
class FailurePrinter final : public testing::EmptyTestEventListener
{
    void OnTestPartResult(const testing::TestPartResult &result) override
    {
        if (result.failed())
            std::fprintf(stderr, "%s:%d: %s\n", result.file_name() ? result.file_name() : "?", result.line_number(),
                         result.summary());
    }
};

std::optional<Sample> runBarePulse()
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--bare-pulse")});
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return std::nullopt;
    const QStringList said = QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char(' '));
    if (said.size() != 3)
        return std::nullopt;
    return Sample{said[0].toInt(), said[1].toDouble(), said[2].toDouble()};
}
}  // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc > 1 && qstrcmp(argv[1], "--bare-pulse") == 0)
        return barePulse(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    testing::TestEventListeners &listeners = testing::UnitTest::GetInstance()->listeners();
    delete listeners.Release(listeners.default_result_printer());
    listeners.Append(new FailurePrinter);
    if (RUN_ALL_TESTS() != 0 || !connectedMap)
        return 1;
    const std::optional<Sample> bare = runBarePulse();
    if (!bare) {
        std::fprintf(stderr, "the bare pulse did not run\n");
        return 1;
    }
    print(QStringLiteral("bare window, one 30 Hz circle"), *bare);
    std::printf("states without a pulse that swapped a frame: %d\n", stillStatesThatDrew);
    std::printf("idle ratio: %.2f (target <= %.2f)\n", connectedMap->cpuMsPerSecond() / bare->cpuMsPerSecond(), target);
    return 0;
}
