#pragma once

#include <QLocale>
#include <memory>

#include "app/connection/ConnectionStatusManager.h"
#include "app/scenes/statistics/StatisticsViewModel.h"
#include "core/links/LinksService.h"
#include "foundation/clock/Clock.h"
#include "tests/support/doubles/FakeAuthService.h"
#include "tests/support/doubles/FakeIPMonitoringService.h"
#include "tests/support/doubles/FakeVPNStateService.h"
#include "tests/support/doubles/FakeVPNStatusService.h"
#include "tests/support/doubles/ScriptedStatisticsRepository.h"
#include "tests/support/ManualClock.h"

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
