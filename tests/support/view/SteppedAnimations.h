#pragma once

#include <QAnimationDriver>
#include <QCoreApplication>
#include <chrono>

// Drives the thread's animations by hand while it lives: they move only when the test steps the
// time, so it sees them at the moment it names.
class SteppedAnimations : public QAnimationDriver
{
public:
    SteppedAnimations() { install(); }
    ~SteppedAnimations() override { uninstall(); }
    SteppedAnimations(const SteppedAnimations &) = delete;
    SteppedAnimations &operator=(const SteppedAnimations &) = delete;

    void step(std::chrono::milliseconds by)
    {
        // an animation started since the last step joins its timer on a queued call, and that
        // timer starts this driver on a second one
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents();
        m_elapsed += by.count();
        advance();
    }
    // The timer reads the time since it last started the driver.
    void start() override
    {
        m_elapsed = 0;
        QAnimationDriver::start();
    }
    qint64 elapsed() const override { return m_elapsed; }

private:
    qint64 m_elapsed = 0;
};
