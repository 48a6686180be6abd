#pragma once

#include <QList>
#include <QString>
#include <chrono>

class QQuickWindow;

// Frames a window swapped and processor time the whole process spent over a stretch of wall time.
struct IdleSample
{
    int frames = 0;
    double cpuMs = 0;
    double seconds = 0;

    double framesPerSecond() const { return frames / seconds; }
    double cpuMsPerSecond() const { return cpuMs / seconds; }
};

// Runs the event loop, sleeping between events, for `duration` and says what it cost.
IdleSample measureIdle(QQuickWindow &window, std::chrono::milliseconds duration);

// This process's resident size now, in megabytes.
double residentMegabytes();

// The sample of median processor time; samples must not be empty.
IdleSample medianSample(QList<IdleSample> samples);

// The scene graph's renderer and render loop, and the window's size, so both sides of a comparison
// can be seen to draw alike.
QString renderingOf(const QQuickWindow &window);
