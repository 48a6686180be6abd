#pragma once

#include <QQuickWindow>
#include <atomic>
#include <chrono>

// Counts the frames a window swaps and remembers when it swapped the last one (a render thread may
// swap them).
class FrameCounter
{
public:
    explicit FrameCounter(QQuickWindow &window)
        : m_connection(QObject::connect(&window, &QQuickWindow::frameSwapped, &window, [this] {
              ++m_frames;
              m_last = Clock::now().time_since_epoch().count();
          }, Qt::DirectConnection))
    {}
    ~FrameCounter() { QObject::disconnect(m_connection); }
    FrameCounter(const FrameCounter &) = delete;
    FrameCounter &operator=(const FrameCounter &) = delete;

    int frames() const { return m_frames; }
    // Since the last frame, or since counting began when none came.
    std::chrono::milliseconds sinceLastFrame() const
    {
        return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now()
                                                                     - Clock::time_point(Clock::duration(m_last)));
    }

private:
    using Clock = std::chrono::steady_clock;
    std::atomic<int> m_frames{0};
    std::atomic<Clock::rep> m_last{Clock::now().time_since_epoch().count()};
    QMetaObject::Connection m_connection;
};
