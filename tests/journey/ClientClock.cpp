#include "ClientClock.h"

namespace {

class ClientTimer final : public ClockTimer
{
public:
    ClientTimer(std::unique_ptr<ClockTimer> timer, const bool &retired)
        : m_timer(std::move(timer))
        , m_retired(retired)
    {
        connect(m_timer.get(), &ClockTimer::timeout, this, &ClockTimer::timeout);
    }
    void start(std::chrono::milliseconds interval) override
    {
        if (!m_retired)
            m_timer->start(interval);
    }
    void stop() override { m_timer->stop(); }
    bool isActive() const override { return m_timer->isActive(); }
    void setSingleShot(bool singleShot) override { m_timer->setSingleShot(singleShot); }

private:
    std::unique_ptr<ClockTimer> m_timer;
    const bool &m_retired;
};

} // namespace

std::unique_ptr<ClockTimer> ClientClock::createTimer()
{
    auto timer = std::make_unique<ClientTimer>(Clock::system().createTimer(), m_retired);
    m_timers.removeAll(nullptr);
    m_timers.append(timer.get());
    return timer;
}

void ClientClock::retire()
{
    m_retired = true;
    for (const QPointer<ClockTimer> &timer : std::as_const(m_timers)) {
        if (timer)
            timer->stop();
    }
}
