// What the client costs while nothing moves: frames swapped per second and processor milliseconds
// per second of the whole process, over 10 s of each state once it has come to rest. Signed out
// and signed in on each tab, connected on the map tab (the halo's pulse) and with the window
// hidden. The connected map is measured in turns with the bare pulse (see BarePulse.h), so both see
// the same machine, and the ratio is the median of its processor time over the median of the bare
// pulse's. The client runs as the journeys run it, against the local service started as a process
// of its own, as a user's client meets it: only the client's process is measured.
// It runs on an X display (its own Xvfb when none is named), where users are, with the renderer the
// client picks itself; the bare pulse runs there twice: in the client's renderer, and as a default
// Qt Quick window picks its own. QT_QPA_PLATFORM=offscreen measures as the view tests draw. Memory:
// the client's resident size, signed in and connected, at least 10 s after its first frame, against
// a minimal Qt Quick Controls application's in the client's renderer.
#include <QApplication>
#include <QElapsedTimer>
#include <QProcessEnvironment>
#include <QQuickWindow>
#include <cstdio>
#include <gtest/gtest.h>
#include <optional>

#include "BarePulse.h"
#include "ControlsMemory.h"
#include "IdleSample.h"
#include "JourneyFixture.h"
#include "ServiceProcess.h"
#include "app/scenes/map/canvas/HostedMapView.h"
#include "app/scenes/map/canvas/MapScrollView.h"
#include "bench/support/BenchTiming.h"
#include "bench/support/XDisplay.h"
#include "platform/display/RendererChoice.h"

using namespace std::chrono_literals;

namespace {
constexpr auto measured = 10s;
// the pulse: short turns of the client and the bare pulse, so both meet the same load on a shared
// machine, and an odd number of them for a true median
constexpr int rounds = 21;
constexpr auto turn = 2s;
constexpr double target = 1.5;
constexpr double displayTarget = 0.5;
constexpr double memoryTarget = 1.5;
constexpr auto memoryAfterFirstFrame = 10s;

// The pointer leaves the window, as for a user who turned to another application: while it rests
// over the window, Qt hands it to the items under it again after every frame.
void pointerLeaves(QQuickWindow &window)
{
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&window, &leave);
}

void print(const QString &state, const IdleSample &sample)
{
    std::printf("%-40s frames/s %6.2f  processor ms/s %7.2f  frames in %.0f s: %d\n", qPrintable(state),
                sample.framesPerSecond(), sample.cpuMsPerSecond(), sample.seconds, sample.frames);
    std::fflush(stdout);
}

struct PulseCosts
{
    IdleSample connectedMap;
    IdleSample barePulse;         // in the client's renderer
    IdleSample defaultBarePulse;  // in the renderer a default window picks
};
std::optional<PulseCosts> pulseCosts;
struct Memory
{
    double client = 0;
    double controls = 0;
};
std::optional<Memory> memory;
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
            const IdleSample sample = measureIdle(window().window(), measured);
            print(account + QStringLiteral(", ") + icon, sample);
            stillStatesThatDrew += sample.frames > 0;
        }
    }

    // The environment of a bare window drawing as the client does.
    QProcessEnvironment inTheClientsRenderer()
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        if (window().window().rendererInterface()->graphicsApi() == QSGRendererInterface::Software)
            environment.insert(QStringLiteral("QT_QUICK_BACKEND"), QStringLiteral("software"));
        return environment;
    }

    // The connected map and the two bare pulses in turns; the median of each.
    void measurePulse()
    {
        BarePulseProcess bare;
        ASSERT_TRUE(bare.start(inTheClientsRenderer())) << "the bare pulse did not start";
        BarePulseProcess defaultBare;
        ASSERT_TRUE(defaultBare.start(QProcessEnvironment::systemEnvironment())) << "the default bare pulse did not start";
        std::printf("client:             %s\nbare pulse:         %s\ndefault bare pulse: %s\n",
                    qPrintable(renderingOf(window().window())), qPrintable(bare.rendering()),
                    qPrintable(defaultBare.rendering()));
        std::fflush(stdout);
        QList<IdleSample> client;
        QList<IdleSample> baseline;
        QList<IdleSample> defaultBaseline;
        for (int round = 1; round <= rounds; ++round) {
            client.append(measureIdle(window().window(), turn));
            const std::optional<IdleSample> answer = bare.measure(turn);
            ASSERT_TRUE(answer) << "the bare pulse gave no answer";
            baseline.append(*answer);
            const std::optional<IdleSample> defaultAnswer = defaultBare.measure(turn);
            ASSERT_TRUE(defaultAnswer) << "the default bare pulse gave no answer";
            defaultBaseline.append(*defaultAnswer);
            std::printf("turn %d: connected map %6.2f ms/s, bare pulse %6.2f ms/s, ratio %.2f, default bare pulse "
                        "%6.2f ms/s\n",
                        round, client.last().cpuMsPerSecond(), answer->cpuMsPerSecond(),
                        client.last().cpuMsPerSecond() / answer->cpuMsPerSecond(), defaultAnswer->cpuMsPerSecond());
            std::fflush(stdout);
        }
        pulseCosts = PulseCosts{medianSample(client), medianSample(baseline), medianSample(defaultBaseline)};
        print(QStringLiteral("connected, map (pulse), median"), pulseCosts->connectedMap);
        print(QStringLiteral("bare window, one 30 Hz circle, median"), pulseCosts->barePulse);
        print(QStringLiteral("default bare window, 30 Hz circle, median"), pulseCosts->defaultBarePulse);
    }

    // Resident sizes, the client's at least 10 s after its first frame.
    void measureMemory()
    {
        runUntil([this] { return m_sinceFirstFrame.elapsed() >= memoryAfterFirstFrame.count(); });
        const double client = residentMegabytes();
        const std::optional<double> controls = controlsResidentMegabytes(inTheClientsRenderer());
        ASSERT_TRUE(controls) << "the minimal Controls application said no resident size";
        memory = Memory{client, *controls};
        std::printf("resident MB: client %.1f, minimal Controls application %.1f\n", client, *controls);
        std::fflush(stdout);
    }

    void startClientAndWatch()
    {
        startClient();
        m_sinceFirstFrame.start();
    }

    MapScrollView *canvas()
    {
        auto *host = qobject_cast<HostedMapView *>(window().item(QStringLiteral("hostedMap")));
        return host ? &host->canvas() : nullptr;
    }

private:
    ServiceProcess m_service;
    QElapsedTimer m_sinceFirstFrame;
};

TEST_F(IdleBench, EachStateAtRest)
{
    startClientAndWatch();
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
    ASSERT_NO_FATAL_FAILURE(measureMemory());
    ASSERT_NO_FATAL_FAILURE(measurePulse());

    window().window().hide();
    ASSERT_TRUE(waitFor([this] { return !window().window().isVisible(); }, "the window to hide"));
    const IdleSample hidden = measureIdle(window().window(), measured);
    print(QStringLiteral("connected, window hidden"), hidden);
    stillStatesThatDrew += hidden.frames > 0;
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
}  // namespace

int main(int argc, char **argv)
{
    if (argc > 1 && qstrcmp(argv[1], "--bare-pulse") == 0)
        return runBarePulse(argc, argv);
    if (argc > 1 && qstrcmp(argv[1], "--controls-memory") == 0)
        return runControlsMemory(argc, argv);
    std::optional<XDisplay> display;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || qEnvironmentVariable("QT_QPA_PLATFORM") == QLatin1String("xcb")) {
        qputenv("QT_QPA_PLATFORM", "xcb");
        display.emplace();
        if (!display->ready()) {
            std::fprintf(stderr, "no X display to measure on\n");
            return 1;
        }
        std::printf("on the X display %s\n", qPrintable(display->description()));
    } else if (qEnvironmentVariableIsEmpty("QSG_RENDER_LOOP")) {
        // offscreen: one render loop, named, for the client and the bare pulse alike
        qputenv("QSG_RENDER_LOOP", "basic");
    }
    testing::InitGoogleTest(&argc, argv);
    // the client picks its renderer as its executable does
    RendererChoice::prepareForThisProcess(argc, argv);
    QApplication app(argc, argv);
    testing::TestEventListeners &listeners = testing::UnitTest::GetInstance()->listeners();
    delete listeners.Release(listeners.default_result_printer());
    listeners.Append(new FailurePrinter);
    if (RUN_ALL_TESTS() != 0 || !pulseCosts || !memory)
        return 1;
    std::printf("states without a pulse that swapped a frame: %d\n", stillStatesThatDrew);
    std::printf("idle ratio: %.2f (target <= %.2f)\n",
                pulseCosts->connectedMap.cpuMsPerSecond() / pulseCosts->barePulse.cpuMsPerSecond(), target);
    std::printf("display idle ratio: %.2f (target <= %.2f without a graphics processor)\n",
                pulseCosts->connectedMap.cpuMsPerSecond() / pulseCosts->defaultBarePulse.cpuMsPerSecond(),
                displayTarget);
    std::printf("memory ratio: %.2f (target <= %.2f)\n", memory->client / memory->controls, memoryTarget);
    return 0;
}
