#pragma once

#include <QList>
#include <chrono>
#include <stdexcept>

#include "core/api/clients/profile/ProfileRepository.h"
#include "foundation/clock/Clock.h"

// Weeks the test scripts: each fetch takes the next reply, which arrives after its delay on the
// test's clock or fails; with none left a fetch gets `fallback`.
class ScriptedStatisticsRepository final : public StatisticsRepositoryProtocol
{
public:
    struct Reply
    {
        StatisticsModel week;
        std::chrono::milliseconds delay{0};
        bool fails = false;
    };

    explicit ScriptedStatisticsRepository(Clock &clock) : m_clock(clock) {}

    QCoro::Task<StatisticsModel> fetchStatistics() override
    {
        ++fetches;
        const Reply reply = replies.isEmpty() ? fallback : replies.takeFirst();
        if (reply.delay.count() > 0)
            co_await m_clock.sleep(reply.delay);
        if (reply.fails)
            throw std::runtime_error("the statistics service is down");
        co_return reply.week;
    }

    QList<Reply> replies;
    Reply fallback;  // an empty week at once
    int fetches = 0;

private:
    Clock &m_clock;
};
