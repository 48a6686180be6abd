/*
 * Runs the statistics view model end to end against the dependency container and the local service
 * simulator, signed in through the real auth callback. SetUp signs in and builds the connection
 * status manager. Each test seeds the simulator's statistics state first and only then calls make,
 * so the model's first fetch sees that week. TearDown releases the model, then the manager, then
 * the container, the reverse of their creation, since the model is built on the manager.
 */
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>
#include <memory>

#include "app/connection/ConnectionStatusManager.h"
#include "app/scenes/statistics/StatisticsViewModel.h"
#include "core/account/IPMonitoringServiceProtocol.h"
#include "core/api/clients/profile/ProfileRepository.h"
#include "core/auth/AuthServiceProtocol.h"
#include "core/links/LinksServiceProtocol.h"
#include "core/vpn/VPNStateServiceProtocol.h"
#include "core/vpn/VPNStatusServiceProtocol.h"
#include "foundation/clock/Clock.h"
#include "tests/core/wiring/WiringFixture.h"
#include "tools/servicesim/modules/SimKnobs.h"

namespace {

// The statistics model on the real container and the local service, signed in.
class StatisticsOnTheContainer : public WiringFixture
{
protected:
    void SetUp() override
    {
        WiringFixture::SetUp();
        startContainer();
        const auto signedIn = finish(resolve<AuthServiceProtocol>()->handleAuthCallback(signInCallback()));
        // Both the callback call and its boolean result must succeed; everything after assumes a
        // signed-in account.
        ASSERT_TRUE(signedIn.ok() && *signedIn.value);
        manager = std::make_unique<ConnectionStatusManager>(*resolve<VPNStateServiceProtocol>(),
                                                            *resolve<IPMonitoringServiceProtocol>(),
                                                            *resolve<AuthServiceProtocol>());
    }
    void TearDown() override
    {
        model.reset();
        manager.reset();
        WiringFixture::TearDown();
    }
    void make()
    {
        model = std::make_unique<StatisticsViewModel>(
            *manager, *resolve<VPNStatusServiceProtocol>(), *resolve<VPNStateServiceProtocol>(),
            *resolve<AuthServiceProtocol>(), *resolve<StatisticsRepositoryProtocol>(), *resolve<LinksServiceProtocol>(),
            Clock::system(), QLocale(QLocale::English, QLocale::UnitedStates));
    }
    // One daily entry in the shape the service sends: the ISO date, the session seconds and zero
    // traffic both ways.
    static QJsonObject day(const QDate &date, qint64 seconds)
    {
        return {{QStringLiteral("day"), date.toString(Qt::ISODate)},
                {QStringLiteral("downloaded_bytes"), 0},
                {QStringLiteral("sessions_time"), seconds},
                {QStringLiteral("uploaded_bytes"), 0}};
    }

    std::unique_ptr<ConnectionStatusManager> manager;
    std::unique_ptr<StatisticsViewModel> model;
};

} // namespace

TEST_F(StatisticsOnTheContainer, TheServicesWeekFillsTheCardsAndTheBars)
{
    const QDate today = QDate::currentDate();
    // Today holds 3725 s (1h 2m 5s) and a day two weeks back 7200 s; the week's total is 10925 s
    // (3h 2m 5s) and the service's own longest session just 1 s.
    sim->state().insert(SimKnobs::statistics,
                        QJsonObject{{QStringLiteral("last_week_daily"),
                                     QJsonArray{day(today, 3725), day(today.addDays(-14), 7200)}},
                                    {QStringLiteral("last_week_session_time"), 10925},
                                    {QStringLiteral("longest_session_time"), 1}});
    make();

    // Waits on the seven bars rather than a fixed time, since the week arrives through the
    // simulator asynchronously.
    ASSERT_TRUE(waitUntil([&] { return model->output().weeklyStyats.size() == 7; })) << "the week never arrived";
    const StatisticsViewModel::Output &out = model->output();
    EXPECT_TRUE(out.isLoggedIn);
    // Both texts drop the seconds: 3725 s shows as 1h 2m and 10925 s as 3h 2m.
    EXPECT_EQ(out.todayConnectionsTime, QStringLiteral("1h 2m"));
    EXPECT_EQ(out.weeklySessionTime, QStringLiteral("3h 2m"));
    // the longest day of every entry, not the service's own figure
    EXPECT_EQ(out.longestActiveSession, QStringLiteral("2h 0m 0s"));
    double shown = 0;
    for (const StatisticsDayConnectionInfo &bar : out.weeklyStyats)
        shown += bar.hours;
    // The day two weeks back gets no bar, so the bars sum to today's 3725 s alone, though that day
    // still sets the longest session above.
    EXPECT_DOUBLE_EQ(shown, 3725 / 3600.0);
    // dayOfWeek runs Monday 1 to Sunday 7, so % 7 sends Sunday to bar 0 and keeps every other day
    // at its own number, matching bars that start on Sunday.
    EXPECT_DOUBLE_EQ(out.weeklyStyats.at(today.dayOfWeek() % 7).hours, 3725 / 3600.0);
}
