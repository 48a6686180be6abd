/*
 * Drives the statistics view model over doubles of the auth flag, the VPN state and status, the IP
 * monitor and the statistics repository, with the real connection status manager in between and a
 * test clock. Each test sets the doubles up first (signed-in state, queued repository replies with
 * a delay and a failure flag) and only then calls make. Creation reads the sign-in state, and when
 * signed in a first fetch follows. Tests then publish states or emit signals and settle or drain
 * the clock before reading the output.
 */
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QSignalSpy>
#include <functional>
#include <memory>

#include "app/scenes/statistics/StatisticsViewModel.h"
#include "tests/app/connection/ConnectionTestSupport.h"
#include "tests/app/scenes/statistics/StatisticsDoubles.h"
#include "tests/support/LogCapture.h"
#include "tests/support/QtPrinters.h"
#include "text/TextCatalog.h"

namespace {

// The catalog's localizable texts that card and protocol expectations are compared against.
auto texts()
{
    return R::string().localizable();
}

// The statistics model on the real status manager over doubles of the connection services, the
// signed-in flag and the statistics endpoint; time is the test's.
class StatisticsModelTest : public testing::Test, protected StatisticsSources
{
protected:
    void make(QLocale locale = QLocale(QLocale::English, QLocale::UnitedStates)) { model = makeModel(std::move(locale)); }
    // Runs the test clock until condition holds and reports whether it did.
    bool settle(const std::function<bool()> &condition) { return clock.settleUntil(condition); }
    // Lets every queued value arrive.
    void drain() { clock.settleUntil([] { return false; }, std::chrono::milliseconds(50)); }
    const StatisticsViewModel::Output &out() const { return model->output(); }
    // One of the three connection cards: 0 status, 1 location, 2 IP address, as the first test
    // checks by icon and title.
    const StatisticCardContentInfo &card(int index) const { return out().cards.at(index); }
    // The content of the three activity cards in order: today, the week, the longest session.
    QStringList activity() const
    {
        QStringList values;
        for (const StatisticCardContentInfo &card : out().statisticsCards)
            values.append(card.contetn);
        return values;
    }
    // Hours of the seven bars, Sunday first.
    QList<double> hours() const
    {
        QList<double> values;
        for (const StatisticsDayConnectionInfo &bar : out().weeklyStyats)
            values.append(bar.hours);
        return values;
    }
    // A repository reply body: the days, the week's total in seconds, and 0 for the last field.
    static StatisticsModel week(QList<DailyStatisticModel> days, qint64 weekly = 0)
    {
        return {std::move(days), weekly, 0};
    }

    std::unique_ptr<StatisticsViewModel> model;
};

} // namespace

TEST_F(StatisticsModelTest, BothCardListsExistBeforeAnyValueArrives)
{
    auth.setAuthorized(false);
    make();

    // The card lists are fixed at creation, so their icons and titles are there before any state,
    // address or week arrives.
    ASSERT_EQ(out().cards.size(), 3);
    EXPECT_EQ(card(0).icon, QStringLiteral("shield.lefthalf.filled"));
    EXPECT_EQ(card(0).title, texts().connection_status().text());
    EXPECT_EQ(card(0).additionalLabelIcon, QStringLiteral("power"));
    EXPECT_EQ(card(1).icon, QStringLiteral("globe.americas"));
    EXPECT_EQ(card(2).icon, QStringLiteral("server.rack"));
    EXPECT_EQ(card(2).title, texts().ip_adress().text());
    ASSERT_EQ(out().statisticsCards.size(), 3);
    EXPECT_EQ(out().statisticsCards[0].title, QStringLiteral("Today Connection Time"));
    EXPECT_EQ(out().statisticsCards[1].title, QStringLiteral("Weekly Connection Time"));
    EXPECT_EQ(out().statisticsCards[2].title, QStringLiteral("Longest Active Session"));
    EXPECT_EQ(out().statisticsCards[2].icon, QStringLiteral("externaldrive.badge.timemachine"));
    // nothing has been handled yet: still the creation values
    EXPECT_TRUE(out().weeklyStyats.isEmpty());
    // Zeros here and after sign-out; a signed-in model that has handled its first values shows
    // dashes instead.
    EXPECT_EQ(model->usageTimeInterval(), QStringLiteral("00:00:00"));
}

TEST_F(StatisticsModelTest, SignedOutShowsSevenEmptyBarsAndStoppedCardsWithoutAFetch)
{
    auth.setAuthorized(false);
    make();
    // Signed out, handling still yields seven bars, all empty, starting on Sunday in the US
    // locale.
    ASSERT_TRUE(settle([&] { return out().weeklyStyats.size() == 7; }));

    EXPECT_EQ(hours(), QList<double>(7, 0.0));
    EXPECT_EQ(out().weeklyStyats.first().day, QStringLiteral("Sunday"));
    EXPECT_EQ(activity(), QStringList(3, QStringLiteral("0m")));
    EXPECT_EQ(card(0).contetn, texts().no_active_connection().text());
    EXPECT_EQ(card(0).additionalLabelTitle, QStringLiteral("Stopped"));
    EXPECT_EQ(card(1).contetn, QStringLiteral("-"));
    EXPECT_EQ(card(2).contetn, QStringLiteral("-"));
    EXPECT_EQ(out().protocolName, QStringLiteral("-"));
    EXPECT_FALSE(out().isLoggedIn);

    // An appearance while signed out must not reach the repository; drain gives any queued fetch
    // time to run before the count is read.
    model->handleOnChartViewAppear();
    drain();
    EXPECT_EQ(repository.fetches, 0);
}

namespace {

struct CardCase
{
    const char *name;
    // Built when the case runs, so servers and texts are made afresh for each case.
    std::function<VPNConnectionState()> state;
    // the status text, label, country and IP as functions of the texts, evaluated in the test
    std::function<QStringList()> expected;
    const char *protocol;  // "ikev2" for the key's text
    bool connected;
};

class ConnectionCards : public StatisticsModelTest, public testing::WithParamInterface<CardCase>
{};

ServerObjectPtr oslo()
{
    return location(QStringLiteral("Oslo"), QStringLiteral("Norway"));
}

} // namespace

TEST_P(ConnectionCards, ShowTheStatesTexts)
{
    const CardCase &c = GetParam();
    // The address arrives before the model exists, and the connected case still shows it once the
    // connection is published.
    ip.send(QStringLiteral("203.0.113.7"));
    make();
    drain();
    vpnState.publish(c.state());
    drain();

    const QStringList expected = c.expected();
    EXPECT_EQ(card(0).contetn, expected[0]);
    EXPECT_EQ(card(0).additionalLabelTitle, expected[1]);
    EXPECT_EQ(card(1).contetn, expected[2]);
    EXPECT_EQ(card(2).contetn, expected[3]);
    // The ikev2 key is compared through the catalog, since its shown text is localized.
    EXPECT_EQ(out().protocolName,
              QString::fromLatin1(c.protocol) == u"ikev2" ? texts().ikev2().text() : QString::fromLatin1(c.protocol));
    EXPECT_EQ(out().isVPNConnected, c.connected);
    // the invariant: a connection always has its server
    if (out().isVPNConnected) {
        EXPECT_TRUE(out().connectedServer.has_value());
    }
    // The location card carries the connected server's country code, and none when no server is
    // connected.
    EXPECT_EQ(card(1).countryCode, out().connectedServer ? std::optional(out().connectedServer->countryCode)
                                                         : std::nullopt);
}

// Only connected shows the address and a protocol. Connecting and switching put the loading text
// in the IP card, and paused shows a dash. Disconnected and noInternet fall back to the
// no-connection text with Stopped. Connecting to the fastest has no server, so name and country
// are empty.
INSTANTIATE_TEST_SUITE_P(Statistics, ConnectionCards, testing::Values(
    CardCase{"connectingToAServer", [] { return VPNConnectionState::connecting(oslo()); },
             [] { return QStringList{"Oslo", texts().connecting().text(), "Norway", texts().loading().text()}; },
             "-", false},
    CardCase{"connectingToTheFastest", [] { return VPNConnectionState::connecting(); },
             [] { return QStringList{"", texts().connecting().text(), "", texts().loading().text()}; }, "-", false},
    CardCase{"connected", [] { return VPNConnectionState::connected(oslo()); },
             [] { return QStringList{"Oslo", texts().active().text(), "Norway", "203.0.113.7"}; }, "ikev2", true},
    CardCase{"paused", [] { return VPNConnectionState::paused(oslo(), PauseMode::fiveMinutes); },
             [] { return QStringList{"Oslo", texts().paused().text(), "Norway", "-"}; }, "-", false},
    CardCase{"switching", [] { return VPNConnectionState::switching(oslo()); },
             [] { return QStringList{"Oslo", texts().connecting().text(), "Norway", texts().loading().text()}; },
             "-", false},
    CardCase{"disconnected", [] { return VPNConnectionState::disconnected(); },
             [] { return QStringList{texts().no_active_connection().text(), "Stopped", "-", "-"}; }, "-", false},
    CardCase{"noInternet", [] { return VPNConnectionState::noInternet(); },
             [] { return QStringList{texts().no_active_connection().text(), "Stopped", "-", "-"}; }, "-", false}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(StatisticsModelTest, SwitchingWhileConnectedKeepsTheConnectionAndShowsTheTarget)
{
    make();
    vpnState.publish(VPNConnectionState::connected(oslo()));
    drain();
    // A switch after a connection keeps isVPNConnected while the cards move to the target and the
    // address goes back to loading.
    vpnState.publish(VPNConnectionState::switching(location(QStringLiteral("Lima"), QStringLiteral("Peru"))));
    drain();

    EXPECT_TRUE(out().isVPNConnected);
    EXPECT_EQ(card(0).contetn, QStringLiteral("Lima"));
    EXPECT_EQ(card(1).contetn, QStringLiteral("Peru"));
    EXPECT_EQ(card(2).contetn, texts().loading().text());
}

TEST_F(StatisticsModelTest, TheAddressLoadsUntilOneIsKnownAndALaterOneDoesNotReplaceIt)
{
    make();
    vpnState.publish(VPNConnectionState::connected(oslo()));
    drain();
    // Connected but with no address yet, the IP card waits on the loading text.
    EXPECT_EQ(card(2).contetn, texts().loading().text());

    ip.send(QStringLiteral("203.0.113.7"));
    ASSERT_TRUE(settle([&] { return card(2).contetn == u"203.0.113.7"; }));

    // the manager's address alone does not replace a known one; its status bar would
    emit manager.ipAddressChanged(QStringLiteral("198.51.100.9"));
    drain();
    EXPECT_EQ(card(2).contetn, QStringLiteral("203.0.113.7"));

    // without internet the address is forgotten
    vpnState.publish(VPNConnectionState::noInternet());
    drain();
    EXPECT_EQ(out().connectionIP, std::nullopt);
    EXPECT_EQ(card(0).additionalLabelTitle, QStringLiteral("Stopped"));
}

TEST_F(StatisticsModelTest, AnAddressWhileNotConnectedIsIgnored)
{
    make();
    drain();
    emit manager.ipAddressChanged(QStringLiteral("198.51.100.9"));
    // An empty address is ignored the same way.
    emit manager.ipAddressChanged(QString());
    drain();
    EXPECT_EQ(out().connectionIP, std::nullopt);
    EXPECT_EQ(card(2).contetn, QStringLiteral("-"));
}

TEST_F(StatisticsModelTest, SessionTimeIsShownAsReceived)
{
    make();
    drain();
    // Signed in and handled but with no time yet, the interval shows dashes, unlike the zeros of a
    // fresh or signed-out model.
    EXPECT_EQ(model->usageTimeInterval(), QStringLiteral("--:--:--"));
    // it ticks every second: the rest of the screen is not announced again with it
    QSignalSpy output(model.get(), &StatisticsViewModel::outputChanged);
    QSignalSpy time(model.get(), &StatisticsViewModel::usageTimeIntervalChanged);
    emit status.connectionTimeChanged(QStringLiteral("01:02:03"));
    drain();
    EXPECT_EQ(model->usageTimeInterval(), QStringLiteral("01:02:03"));
    // One tick gives exactly one time signal and no output signal.
    EXPECT_EQ(time.size(), 1);
    EXPECT_EQ(output.size(), 0);
}

TEST_F(StatisticsModelTest, ASignedInStartFetchesTheWeek)
{
    // today is also the longest day of the current week; an older day is longer still
    repository.replies = {{week({statisticsDay("2026-12-09", 3725), statisticsDay("2026-12-07", 1800),
                                 statisticsDay("2026-12-01", 9000), statisticsDay("not a day", 60)},
                                14585)}};
    make();
    ASSERT_TRUE(settle([&] { return out().weeklyStyats.size() == 7; }));

    EXPECT_EQ(repository.fetches, 1);
    EXPECT_TRUE(out().isLoggedIn);
    // Monday's 1800 s is 0.5 h in bar 1 and today's 3725 s lands in bar 3; the older and the
    // unparsable entries get no bar.
    EXPECT_EQ(hours(), (QList<double>{0, 0.5, 0, 3725 / 3600.0, 0, 0, 0}));
    // Today's 3725 s shows as 1h 2m and the service's 14585 s as 4h 3m. The longest, 2h 30m 0s, is
    // the older day's 9000 s, so the longest looks past the week, and it keeps the seconds the
    // other two drop.
    EXPECT_EQ(activity(), (QStringList{"1h 2m", "4h 3m", "2h 30m 0s"}));
    EXPECT_EQ(out().todayConnectionsTime, QStringLiteral("1h 2m"));
}

namespace {

// A locale and the seven bar hours it must produce, Sunday first.
struct FirstDayCase
{
    const char *name;
    const char *locale;
    QList<double> hours;  // Sunday first
};

class WeekOnTheClock : public StatisticsModelTest, public testing::WithParamInterface<FirstDayCase>
{};

} // namespace

// The test clock's Wednesday the 9th: its week starts on Sunday the 6th, Monday the 7th or
// Saturday the 5th as the locale has it; the bars still run Sunday first.
TEST_P(WeekOnTheClock, KeepsTheDaysOfTheLocalesWeek)
{
    // Hours 1 to 5 go to the Saturday, Sunday and Monday just before today and to the Saturday and
    // Sunday just after it. en_US keeps Sunday to Saturday. en_GB runs Monday to Sunday, so the
    // later Sunday's 5 h takes bar 0. ar_EG runs Saturday to Friday, so the earlier Saturday's 1 h
    // takes bar 6.
    repository.replies = {{week({statisticsDay("2026-12-05", 1 * 3600), statisticsDay("2026-12-06", 2 * 3600),
                                 statisticsDay("2026-12-07", 3 * 3600), statisticsDay("2026-12-12", 4 * 3600),
                                 statisticsDay("2026-12-13", 5 * 3600)})}};
    const QLocale locale(QString::fromLatin1(GetParam().locale));
    make(locale);
    // Seven bars can be in place before the reply's hours are, so a second wait follows for the
    // hours themselves.
    ASSERT_TRUE(settle([&] { return out().weeklyStyats.size() == 7 && repository.fetches == 1; }));
    ASSERT_TRUE(settle([&] { return hours() == GetParam().hours; }));
    // Whatever the first weekday, the bars and their names still run Sunday to Saturday in the
    // locale's words.
    EXPECT_EQ(out().weeklyStyats.first().day, locale.dayName(Qt::Sunday));
    EXPECT_EQ(out().weeklyStyats.last().shortDay, locale.dayName(Qt::Saturday, QLocale::ShortFormat));
}

INSTANTIATE_TEST_SUITE_P(Statistics, WeekOnTheClock, testing::Values(
    FirstDayCase{"sundayFirst", "en_US", {2, 3, 0, 0, 0, 0, 4}},
    FirstDayCase{"mondayFirst", "en_GB", {5, 3, 0, 0, 0, 0, 4}},
    FirstDayCase{"saturdayFirst", "ar_EG", {2, 3, 0, 0, 0, 0, 1}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(StatisticsModelTest, AnEmptyReplyGivesEmptyBarsAndTheWeeksTotal)
{
    // No days but a 600 s total: only the weekly card changes, to 10m 0s.
    repository.replies = {{week({}, 600)}};
    make();
    ASSERT_TRUE(settle([&] { return out().weeklyStyats.size() == 7; }));
    EXPECT_EQ(hours(), QList<double>(7, 0.0));
    EXPECT_EQ(activity(), (QStringList{"0m", "10m 0s", "0m"}));
}

TEST_F(StatisticsModelTest, AFailedFetchChangesNothing)
{
    // The first reply serves the start; the second, a failure, answers the appearance below.
    repository.replies = {{week({statisticsDay("2026-12-09", 120)}, 120)}, {{}, std::chrono::milliseconds(0), true}};
    make();
    ASSERT_TRUE(settle([&] { return out().weeklyStyats.size() == 7; }));
    const StatisticsViewModel::Output before = out();

    // The capture is in place before the failing fetch, so its log line is caught; that line is
    // the only sign the failed reply was handled.
    LogCapture log("varnhold.statistics");
    model->handleOnChartViewAppear();
    ASSERT_TRUE(settle([&] { return log.contains(QStringLiteral("failure to get statistics")); }));
    // Output is compared whole, so a failure must leave every field as it was.
    EXPECT_EQ(out(), before);
}

TEST_F(StatisticsModelTest, EverySignInAndEveryAppearanceFetchesAgain)
{
    make();
    ASSERT_TRUE(settle([&] { return repository.fetches == 1; }));
    model->handleOnChartViewAppear();
    model->handleOnChartViewAppear();
    auth.setAuthorized(true);
    // One fetch at the start, one per appearance and one more when authorized is set again, even
    // to the value it already had: 1 + 2 + 1 = 4.
    ASSERT_TRUE(settle([&] { return repository.fetches == 4; }));
}

TEST_F(StatisticsModelTest, SigningOutResetsTheWeekAndTheConnection)
{
    repository.replies = {{week({statisticsDay("2026-12-09", 7200)}, 7200)}};
    make();
    vpnState.publish(VPNConnectionState::connected(oslo()));
    emit status.connectionTimeChanged(QStringLiteral("00:10:00"));
    // Waits until both the week and the connection are shown, so the reset below has something to
    // undo.
    ASSERT_TRUE(settle([&] { return out().todayConnectionsTime == u"2h 0m" && out().isVPNConnected; }));

    auth.setAuthorized(false);
    ASSERT_TRUE(settle([&] { return !out().isLoggedIn; }));

    // Sign-out empties the bars and cards, forces the disconnected state and resets the session
    // time to zeros rather than dashes.
    EXPECT_EQ(hours(), QList<double>(7, 0.0));
    EXPECT_EQ(activity(), QStringList(3, QStringLiteral("0m")));
    EXPECT_EQ(out().connectionState, VPNConnectionState::disconnected());
    EXPECT_FALSE(out().isVPNConnected);
    EXPECT_EQ(model->usageTimeInterval(), QStringLiteral("00:00:00"));
    EXPECT_EQ(out().protocolName, QStringLiteral("-"));
    EXPECT_EQ(card(0).contetn, texts().no_active_connection().text());
    EXPECT_EQ(card(0).additionalLabelTitle, QStringLiteral("Stopped"));
}

namespace {

// Two appearances, each answered after its own delay and possibly failing, and the Monday hours
// that must be shown.
struct ReplyOrderCase
{
    const char *name;
    // the first fetch's and the second fetch's replies: delay in seconds, failure
    int firstDelay;
    bool firstFails;
    int secondDelay;
    bool secondFails;
    double expectedMondayHours;  // the first week has 1 h on Monday, the second 2 h
};

class ReplyOrder : public StatisticsModelTest, public testing::WithParamInterface<ReplyOrderCase>
{};

} // namespace

TEST_P(ReplyOrder, TheLatestStartedReplyThatArrivesIsShown)
{
    const ReplyOrderCase &c = GetParam();
    using std::chrono::seconds;
    // The first reply answers the start at once with an empty week; the other two answer the two
    // appearances in the order they are started.
    repository.replies = {{week({}), seconds(0), false},
                          {week({statisticsDay("2026-12-07", 3600)}), seconds(c.firstDelay), c.firstFails},
                          {week({statisticsDay("2026-12-07", 7200)}), seconds(c.secondDelay), c.secondFails}};
    make();
    ASSERT_TRUE(settle([&] { return out().weeklyStyats.size() == 7; }));
    model->handleOnChartViewAppear();
    model->handleOnChartViewAppear();

    // Three seconds pass the longest delay, so every reply has arrived or failed before the check.
    clock.advance(seconds(3));
    drain();
    EXPECT_EQ(out().weeklyStyats.at(1).hours, c.expectedMondayHours);
}

// A failure does not count as an answer. In olderArrivesLastAndIsDropped the 2 h reply lands at 1
// s and the 1 h one at 2 s is ignored. In newerFailsSoTheOlderStays the newer fails at 1 s, and
// the older's 1 h at 2 s is still shown.
INSTANTIATE_TEST_SUITE_P(Statistics, ReplyOrder, testing::Values(
    ReplyOrderCase{"inOrder", 1, false, 2, false, 2},
    ReplyOrderCase{"olderArrivesLastAndIsDropped", 2, false, 1, false, 2},
    ReplyOrderCase{"newerFailsSoTheOlderStays", 2, false, 1, true, 1},
    ReplyOrderCase{"olderFails", 1, true, 2, false, 2}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(StatisticsModelTest, AReplyStartedBeforeASignOutIsNeverShown)
{
    using std::chrono::seconds;
    // The first reply (10 h today) lands 2 s after the start; the second (60 s) lands 4 s after
    // the fetch that the sign-in below starts.
    repository.replies = {{week({statisticsDay("2026-12-09", 36000)}, 36000), seconds(2), false},
                          {week({statisticsDay("2026-12-09", 60)}, 60), seconds(4), false}};
    make();
    ASSERT_TRUE(settle([&] { return repository.fetches == 1; }));

    auth.setAuthorized(false);
    drain();
    // The earlier reply's delay passes while signed out, and the still empty bars show it was
    // discarded.
    clock.advance(seconds(2));
    drain();
    EXPECT_EQ(hours(), QList<double>(7, 0.0));
    EXPECT_EQ(activity(), QStringList(3, QStringLiteral("0m")));

    // the next account's own week still arrives
    auth.setAuthorized(true);
    ASSERT_TRUE(settle([&] { return repository.fetches == 2; }));
    clock.advance(seconds(4));
    // 60 s with no hours keeps its seconds: 1m 0s.
    ASSERT_TRUE(settle([&] { return out().todayConnectionsTime == u"1m 0s"; }));
}

TEST_F(StatisticsModelTest, TheCopiedAddressIsAllTheClipboardHolds)
{
    make();
    QGuiApplication::clipboard()->setText(QStringLiteral("something else"));
    // Copying replaces whatever the clipboard held.
    model->copyIPAddress(QStringLiteral("203.0.113.7"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("203.0.113.7"));
}
