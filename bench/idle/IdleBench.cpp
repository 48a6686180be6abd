// What the client costs while nothing moves: frames swapped per second and processor milliseconds
// per second of the whole process, over 10 s of each state once it has come to rest. Signed out
// and signed in on each tab, connected on the map tab (the halo's pulse) and with the window
// hidden. The connected map is measured in turns with the bare pulse (see BarePulse.h), so both see
// the same machine, and the ratio is the median of its processor time over the median of the bare
// pulse's. The client runs as the journeys run it, against the local service started as a process
// of its own, as a user's client meets it: only the client's process is measured.
#include <QApplication>
#include <QQuickWindow>
#include <cstdio>
#include <gtest/gtest.h>
#include <optional>

#include "BarePulse.h"
#include "IdleSample.h"
#include "JourneyFixture.h"
#include "ServiceProcess.h"
#include "app/scenes/map/canvas/HostedMapView.h"
#include "app/scenes/map/canvas/MapScrollView.h"
#include "bench/support/BenchTiming.h"

using namespace std::chrono_literals;

namespace {
constexpr auto measured = 10s;
// the pulse: short turns of the client and the bare pulse, so both meet the same load on a shared
// machine, and an odd number of them for a true median
constexpr int rounds = 21;
constexpr auto turn = 2s;
constexpr double target = 1.5;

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
    IdleSample barePulse;
};
std::optional<PulseCosts> pulseCosts;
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

    // The connected map and the bare pulse in turns; the median of each.
    void measurePulse()
    {
        BarePulseProcess bare;
        ASSERT_TRUE(bare.start()) << "the bare pulse did not start";
        std::printf("client:     %s\nbare pulse: %s\n", qPrintable(renderingOf(window().window())),
                    qPrintable(bare.rendering()));
        std::fflush(stdout);
        QList<IdleSample> client;
        QList<IdleSample> baseline;
        for (int round = 1; round <= rounds; ++round) {
            client.append(measureIdle(window().window(), turn));
            const std::optional<IdleSample> answer = bare.measure(turn);
            ASSERT_TRUE(answer) << "the bare pulse gave no answer";
            baseline.append(*answer);
            std::printf("turn %d: connected map %6.2f ms/s, bare pulse %6.2f ms/s, ratio %.2f\n", round,
                        client.last().cpuMsPerSecond(), answer->cpuMsPerSecond(),
                        client.last().cpuMsPerSecond() / answer->cpuMsPerSecond());
            std::fflush(stdout);
        }
        pulseCosts = PulseCosts{medianSample(client), medianSample(baseline)};
        print(QStringLiteral("connected, map (pulse), median"), pulseCosts->connectedMap);
        print(QStringLiteral("bare window, one 30 Hz circle, median"), pulseCosts->barePulse);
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
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // one render loop, named, for the client and the bare pulse alike
    if (qEnvironmentVariableIsEmpty("QSG_RENDER_LOOP"))
        qputenv("QSG_RENDER_LOOP", "basic");
    if (argc > 1 && qstrcmp(argv[1], "--bare-pulse") == 0)
        return runBarePulse(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    testing::TestEventListeners &listeners = testing::UnitTest::GetInstance()->listeners();
    delete listeners.Release(listeners.default_result_printer());
    listeners.Append(new FailurePrinter);
    if (RUN_ALL_TESTS() != 0 || !pulseCosts)
        return 1;
    std::printf("states without a pulse that swapped a frame: %d\n", stillStatesThatDrew);
    std::printf("idle ratio: %.2f (target <= %.2f)\n",
                pulseCosts->connectedMap.cpuMsPerSecond() / pulseCosts->barePulse.cpuMsPerSecond(), target);
    return 0;
}
