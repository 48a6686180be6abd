/*
 * Runs the status service over a simulated system VPN, whose profile lives in a temporary folder,
 * with a manual clock and a debug logger. It checks the statuses, session-time strings, log lines
 * and kept errors the service produces. The fixture records every connectionStatusChanged and
 * connectionTimeChanged emission. Tests that inject statuses call saveProfile() first, which
 * stores an enabled profile and waits for the first notification. Statuses are injected into the
 * simulator, optionally with a connected date, and the helpers run the clock until the service has
 * caught up.
 */
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "core/diagnostics/VPNDebugLogger.h"
#include "core/vpn/VPNStatusService.h"
#include "platform/secretstore/InMemorySecretStore.h"
#include "platform/systemvpn/SimulatedSystemVPN.h"
#include "tests/platform/pathmonitor/FakePathMonitor.h"
#include "tests/support/Harness.h"
#include "tests/support/ManualClock.h"

namespace {

class VPNStatusServiceTest : public testing::Test
{
protected:
    void SetUp() override { remake(); }

    // A client start-up: a new system VPN manager over the same stored state, and the service on it.
    void remake()
    {
        // The old service is destroyed before the simulator it holds a reference to is replaced.
        service.reset();
        // The profile path is the same on every remake, so a new simulator reads what the previous
        // one stored.
        vpn = std::make_unique<SimulatedSystemVPN>(dir.filePath(QStringLiteral("profile.json")), monitor, secrets,
                                                   clock);
        statuses.clear();
        times.clear();
        startService();
    }

    void startService()
    {
        service = std::make_unique<VPNStatusService>(*vpn, clock, logger);
        // The service is the context of both connections, so the recording lambdas go with it on
        // reset.
        QObject::connect(service.get(), &VPNStatusServiceProtocol::connectionStatusChanged, service.get(),
                         [this](NEVPNStatus status) { statuses.append(status); });
        QObject::connect(service.get(), &VPNStatusServiceProtocol::connectionTimeChanged, service.get(),
                         [this](const QString &time) { times.append(time); });
    }

    void saveProfile()
    {
        NEVPNProtocolIKEv2 ikev2;
        ikev2.serverAddress = QStringLiteral("203.0.113.7");
        vpn->profile() = VPNProfile{.protocolConfiguration = ikev2, .isEnabled = true};
        // settle runs the clock until the save's task ends, and ok() asserts that it succeeded.
        ASSERT_TRUE(clock.settle(vpn->saveToPreferences()).ok());
        ASSERT_TRUE(clock.settleUntil([&] { return !statuses.isEmpty(); })); // the notification of the first save
    }

    // The tunnel reported as up since `ago` before the clock's now.
    void connectedSince(std::chrono::milliseconds ago)
    {
        // The connected date is set ago milliseconds in the past; the time text counts from that
        // date.
        vpn->injectStatus(NEVPNStatus::connected, clock.now().addMSecs(-ago.count()));
        ASSERT_TRUE(clock.settleUntil([&] { return service->connectionStatus() == NEVPNStatus::connected; }));
    }

    void report(NEVPNStatus status)
    {
        // Waiting for a new emission, rather than for a status value, lets a repeat of the current
        // status still be awaited.
        const qsizetype before = statuses.size();
        vpn->injectStatus(status);
        ASSERT_TRUE(clock.settleUntil([&] { return statuses.size() > before; }));
    }

    QStringList loggedMessages()
    {
        pumpEvents(); // the log appends on a later turn
        QStringList messages;
        for (const DebugEvent &event : logger.events())
            messages.append(event.message);
        return messages;
    }

    QTemporaryDir dir;
    ManualClock clock;
    VPNDebugLogger logger{clock};
    FakePathMonitor monitor;
    InMemorySecretStore secrets;
    std::unique_ptr<SimulatedSystemVPN> vpn;
    std::unique_ptr<VPNStatusService> service;
    QList<NEVPNStatus> statuses;
    QStringList times;
};

} // namespace

TEST_F(VPNStatusServiceTest, StartsInvalidWithNoTime)
{
    // --:--:-- is the text shown when there is no session.
    EXPECT_EQ(service->connectionStatus(), NEVPNStatus::invalid);
    EXPECT_EQ(service->connectionTime(), QStringLiteral("--:--:--"));
}

TEST_F(VPNStatusServiceTest, ConnectingIsLoggedAsTunnelOpeningAndConnectedCountsFromTheConnectedDate)
{
    saveProfile();
    report(NEVPNStatus::connecting);
    EXPECT_TRUE(loggedMessages().contains(QStringLiteral("🔧 Opening VPN tunnel...")));
    EXPECT_TRUE(loggedMessages().contains(QStringLiteral("📊 VPN Status: Disconnected → Connecting")));

    // A connection that began 1 h 2 min 5.9 s ago shows 01:02:05, because the fraction is dropped
    // rather than rounded.
    connectedSince(1h + 2min + 5900ms);
    EXPECT_EQ(service->connectionTime(), QStringLiteral("01:02:05"));
    clock.advance(1s);
    EXPECT_EQ(service->connectionTime(), QStringLiteral("01:02:06"));
    clock.advance(2s);
    // Each second's tick publishes the new text, so the last three texts are 06, 07 and 08.
    EXPECT_EQ(times.mid(times.size() - 3),
              (QStringList{QStringLiteral("01:02:06"), QStringLiteral("01:02:07"), QStringLiteral("01:02:08")}));
}

TEST_F(VPNStatusServiceTest, TheTimeKeepsCountingThroughReassertingAndDisconnectingAndStopsWhenDown)
{
    saveProfile();
    connectedSince(10s);
    report(NEVPNStatus::reasserting);
    clock.advance(1s);
    EXPECT_EQ(service->connectionTime(), QStringLiteral("00:00:11"));
    report(NEVPNStatus::disconnecting);
    clock.advance(1s);
    EXPECT_EQ(service->connectionTime(), QStringLiteral("00:00:12"));

    report(NEVPNStatus::disconnected);
    EXPECT_EQ(service->connectionTime(), QStringLiteral("--:--:--"));
    // Going down stops the ticking timer, so no further texts are published while the clock runs.
    EXPECT_EQ(clock.activeTimers(), 0);
    const qsizetype published = times.size();
    clock.advance(3s);
    EXPECT_EQ(times.size(), published);
}

struct TimeCase
{
    const char *name;
    // How long before now the tunnel came up; a negative value means a date in the future.
    std::chrono::milliseconds ago;
    const char *shown;
};
class SessionTimeText : public VPNStatusServiceTest, public testing::WithParamInterface<TimeCase> {};

TEST_P(SessionTimeText, ShowsHoursPastADayAndNeverANegativeTime)
{
    saveProfile();
    connectedSince(GetParam().ago);
    EXPECT_EQ(service->connectionTime(), QString::fromLatin1(GetParam().shown));
}

// 999 ms still shows 00:00:00. 27 h shows as 27 because hours do not wrap at a day, and a date 5 s
// in the future shows zero, never a negative time.
INSTANTIATE_TEST_SUITE_P(VPNStatus, SessionTimeText, testing::Values(
    TimeCase{"justNow", 0ms, "00:00:00"},
    TimeCase{"underASecond", 999ms, "00:00:00"},
    TimeCase{"pastADay", 27h + 3min + 9s, "27:03:09"},
    TimeCase{"inTheFuture", -5s, "00:00:00"}),
    [](const auto &info) { return std::string(info.param.name); });

// The same status reported twice is published twice and logged twice; repeats are not filtered.
TEST_F(VPNStatusServiceTest, RepeatedReportsAreEachPublishedAndLogged)
{
    saveProfile();
    connectedSince(1s);
    statuses.clear();
    report(NEVPNStatus::connected);
    report(NEVPNStatus::connected);
    EXPECT_EQ(statuses, (QList<NEVPNStatus>{NEVPNStatus::connected, NEVPNStatus::connected}));
    EXPECT_EQ(loggedMessages().count(QStringLiteral("📊 VPN Status: Connected → Connected")), 2);
}

TEST_F(VPNStatusServiceTest, ATunnelUpBeforeTheClientStartedCountsFromItsDate)
{
    saveProfile();
    // 3725 s is 1 h 2 min 5 s, so the remade service shows 01:02:05.
    vpn->injectStatus(NEVPNStatus::connected, clock.now().addSecs(-3725));
    remake();
    // read at start; the time follows once the preferences are loaded
    EXPECT_EQ(service->connectionStatus(), NEVPNStatus::connected);
    ASSERT_TRUE(clock.settleUntil([&] { return !statuses.isEmpty(); }));
    EXPECT_EQ(statuses, QList<NEVPNStatus>{NEVPNStatus::connected});
    EXPECT_EQ(service->connectionTime(), QStringLiteral("01:02:05"));
}

TEST_F(VPNStatusServiceTest, AFailedPreferenceLoadLeavesTheFirstReadingUntilANotification)
{
    saveProfile();
    // With loading failing, the service keeps the status it read at start and publishes nothing
    // for a minute, until the next injected status.
    vpn->knobs.failLoad = true;
    service.reset();
    statuses.clear();
    startService();
    clock.advance(1min);
    EXPECT_EQ(service->connectionStatus(), NEVPNStatus::disconnected);
    EXPECT_TRUE(statuses.isEmpty());
    report(NEVPNStatus::connecting);
    EXPECT_EQ(service->connectionStatus(), NEVPNStatus::connecting);
}

TEST_F(VPNStatusServiceTest, AFailedAttemptThatSaysWhyIsKeptAndLoggedOnce)
{
    saveProfile();
    // Every attempt now reports connecting and then disconnected.
    vpn->knobs.failAfterConnecting = true;
    qsizetype before = statuses.size();
    vpn->startVPNTunnel();
    ASSERT_TRUE(clock.settleUntil([&] { return statuses.size() == before + 2; }));  // connecting, disconnected
    EXPECT_FALSE(service->lastDisconnectError()) << "a failure nobody explained";

    vpn->knobs.failureReason = SystemVPNError(SystemVPNError::Code::authenticationFailed,
                                              QStringLiteral("The VPN server refused the user name or password"));
    vpn->startVPNTunnel();
    // This is checked before the clock runs; the error appears only once the simulated failure is
    // delivered.
    EXPECT_FALSE(service->lastDisconnectError());
    ASSERT_TRUE(clock.settleUntil([&] { return service->lastDisconnectError().has_value(); }));
    // The description puts two fixed sentences ahead of the system's own text.
    const QString said = QStringLiteral("Failed to start VPN. Error attempting to connect. "
                                        "The VPN server refused the user name or password");
    EXPECT_EQ(service->lastDisconnectError()->kind(), VPNError::vpnConnectionFailed);
    EXPECT_EQ(service->lastDisconnectError()->errorDescription(), said);
    EXPECT_EQ(loggedMessages().filter(QStringLiteral("❌ Connection failed: ") + said).size(), 1);

    // A later attempt with no reason clears the kept error, and no second failure line is logged.
    vpn->knobs.failureReason.reset();
    before = statuses.size();
    vpn->startVPNTunnel();
    ASSERT_TRUE(clock.settleUntil([&] { return statuses.size() == before + 2; }));  // connecting, disconnected
    EXPECT_FALSE(service->lastDisconnectError()) << "gone with the next attempt";
    EXPECT_EQ(loggedMessages().filter(QStringLiteral("Connection failed")).size(), 1);
}
