/*
 * Measures what an idle window costs: frames are counted by a FrameCounter, processor time comes
 * from getrusage (user plus system) and wall time from a QElapsedTimer, all around one runFor of
 * the event loop. Separate helpers read the resident size from /proc, pick the median of several
 * samples and describe how the window renders.
 */
#include "IdleSample.h"

#include <QElapsedTimer>
#include <QFile>
#include <QQuickWindow>
#include <algorithm>
#include <sys/resource.h>

#include "bench/support/BenchTiming.h"
#include "bench/support/RendererName.h"
#include "tests/support/view/FrameCounter.h"

namespace {
double processCpuMs()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Converts a timeval to milliseconds, e.g. 1 s and 500000 µs give 1500 ms.
    const auto ms = [](const timeval &t) { return t.tv_sec * 1000.0 + t.tv_usec / 1000.0; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}
}  // namespace

IdleSample measureIdle(QQuickWindow &window, std::chrono::milliseconds duration)
{
    const FrameCounter frames(window);
    const double cpu = processCpuMs();
    QElapsedTimer elapsed;
    elapsed.start();
    runFor(duration);
    // The processor time is the difference of two process-wide readings, so work on every thread
    // counts, not only the window's.
    return {frames.frames(), processCpuMs() - cpu, double(elapsed.nsecsElapsed()) / 1e9};
}

double residentMegabytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        // A line such as "VmRSS:   12345 kB" loses its six-character label; the first token in
        // kilobytes divided by 1024 gives about 12.06 MB.
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024;
    }
    // Reached when the file holds no VmRSS line; an unreadable file also gives 0.
    return 0;
}

IdleSample medianSample(QList<IdleSample> samples)
{
    std::sort(samples.begin(), samples.end(), [](const IdleSample &a, const IdleSample &b) {
        return a.cpuMsPerSecond() < b.cpuMsPerSecond();
    });
    // With an even count this picks the upper of the two middle samples, e.g. index 2 of 4.
    return samples[samples.size() / 2];
}

QString renderingOf(const QQuickWindow &window)
{
    // An unset variable is reported as "default".
    const QString loop = qEnvironmentVariable("QSG_RENDER_LOOP", QStringLiteral("default"));
    return QStringLiteral("%1 renderer, %2 render loop, %3x%4 window")
        .arg(rendererName(window), loop)
        .arg(window.width())
        .arg(window.height());
}
