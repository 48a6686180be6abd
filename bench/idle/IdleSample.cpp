#include "IdleSample.h"

#include <QElapsedTimer>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <algorithm>
#include <sys/resource.h>

#include "bench/support/BenchTiming.h"
#include "tests/support/view/FrameCounter.h"

namespace {
double processCpuMs()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval &t) { return t.tv_sec * 1000.0 + t.tv_usec / 1000.0; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

QString graphicsApiName(QSGRendererInterface::GraphicsApi api)
{
    switch (api) {
    case QSGRendererInterface::Software:
        return QStringLiteral("software");
    case QSGRendererInterface::OpenGL:
        return QStringLiteral("OpenGL");
    case QSGRendererInterface::Vulkan:
        return QStringLiteral("Vulkan");
    default:
        return QStringLiteral("graphics API %1").arg(int(api));
    }
}
}  // namespace

IdleSample measureIdle(QQuickWindow &window, std::chrono::milliseconds duration)
{
    const FrameCounter frames(window);
    const double cpu = processCpuMs();
    QElapsedTimer elapsed;
    elapsed.start();
    runFor(duration);
    return {frames.frames(), processCpuMs() - cpu, double(elapsed.nsecsElapsed()) / 1e9};
}

IdleSample medianSample(QList<IdleSample> samples)
{
    std::sort(samples.begin(), samples.end(), [](const IdleSample &a, const IdleSample &b) {
        return a.cpuMsPerSecond() < b.cpuMsPerSecond();
    });
    return samples[samples.size() / 2];
}

QString renderingOf(const QQuickWindow &window)
{
    const QSGRendererInterface *renderer = window.rendererInterface();
    const QString loop = qEnvironmentVariable("QSG_RENDER_LOOP", QStringLiteral("default"));
    return QStringLiteral("%1 renderer, %2 render loop, %3x%4 window")
        .arg(renderer ? graphicsApiName(renderer->graphicsApi()) : QStringLiteral("no"), loop)
        .arg(window.width())
        .arg(window.height());
}
