#pragma once

#include <QList>
#include <chrono>
#include <optional>
#include <stdexcept>

#include <QLocale>
#include <memory>

#include "app/menubar/ConnectionStatusManager.h"
#include "app/scenes/statistics/StatisticsViewModel.h"
#include "core/api/clients/profile/ProfileRepository.h"
#include "core/clock/Clock.h"
#include "core/links/LinksService.h"
#include "tests/support/ManualClock.h"
#include "tests/support/doubles/FakeAuthService.h"
#include "tests/support/doubles/FakeIPMonitoringService.h"
#include "tests/support/doubles/FakeVPNStateService.h"
#include "tests/support/doubles/FakeVPNStatusService.h"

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

inline DailyStatisticModel statisticsDay(const char *day, qint64 seconds)
{
    return {QString::fromLatin1(day), 0, seconds, 0};
}

// A Wednesday morning; its Sunday-first week runs from the 6th to the 12th.
inline const QDateTime kStatisticsNow(QDate(2026, 12, 9), QTime(10, 0));

// What the statistics model follows, as doubles around the real status manager, signed in, on
// the test's clock.
struct StatisticsSources
{
    std::unique_ptr<StatisticsViewModel> makeModel(QLocale locale = QLocale(QLocale::English, QLocale::UnitedStates))
    {
        return std::make_unique<StatisticsViewModel>(manager, status, vpnState, auth, repository, links, clock,
                                                     std::move(locale));
    }

    ManualClock clock{kStatisticsNow};
    FakeVPNStateService vpnState;
    FakeIPMonitoringService ip;
    FakeAuthService auth{true};
    FakeVPNStatusService status;
    ConnectionStatusManager manager{vpnState, ip, auth};
    ScriptedStatisticsRepository repository{clock};
    LinksService links;
};
