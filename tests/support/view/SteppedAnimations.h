#pragma once

#include <QAnimationDriver>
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
        m_elapsed += by.count();
        advance();
    }
    qint64 elapsed() const override { return m_elapsed; }

private:
    qint64 m_elapsed = 0;
};
