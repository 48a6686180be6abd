/*
 * Tests the simulated system VPN on a manual clock, a fake path monitor and an in-memory secret
 * store. The cases cover the status walk of start and stop, saving, loading and removing
 * preferences, the failure knobs, state that outlives a client restart, and on-demand with its
 * back-off. The fixture stores a password once and puts its persistent reference into every
 * profile it builds. It also records each status the current manager announces. Time moves only
 * when a test advances or settles the clock, so every step is checked at an exact moment.
 */
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/secretstore/InMemorySecretStore.h"
#include "platform/systemvpn/SimulatedSystemVPN.h"
#include "tests/platform/pathmonitor/FakePathMonitor.h"
#include "tests/support/Harness.h"
#include "tests/support/ManualClock.h"

namespace {

const QString kService = QStringLiteral("com.varnhold.keychain");
const QString kAccount = QStringLiteral("vpn_password");

class SimulatedSystemVPNTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The password is stored before any profile is built, so the reference read back below
        // points at a real secret.
        ASSERT_TRUE(awaitOutcome(secrets.write(kService, kAccount, "pa55word")).ok());
        reference = awaitOutcome(secrets.persistentReference(kService, kAccount)).value.value_or(QString());
        vpn = make();
    }

    // A client start-up against the same simulated system.
    std::unique_ptr<SimulatedSystemVPN> make()
    {
        // Every manager made here shares the same profile file, monitor, secrets and clock, so a
        // later call behaves like the client starting again over what the last one left.
        auto made = std::make_unique<SimulatedSystemVPN>(dir.filePath(QStringLiteral("vpn/profile.json")), monitor,
                                                         secrets, clock);
        // The status list restarts with each manager, so counts and sequences cover only the
        // current one.
        statuses.clear();
        QObject::connect(made.get(), &SystemVPNManagerProtocol::statusDidChange, made.get(),
                         [this](NEVPNStatus status) { statuses.append(status); });
        return made;
    }

    // Each call builds an equal value, so tests compare stored profiles against a fresh call; with
    // no arguments on-demand is off and the single rule matches any interface.
    VPNProfile profile(bool onDemand = false,
                       NEOnDemandRuleInterfaceType rule = NEOnDemandRuleInterfaceType::any) const
    {
        NEVPNProtocolIKEv2 ikev2;
        ikev2.serverAddress = QStringLiteral("203.0.113.7");
        ikev2.passwordReference = reference.toUtf8();
        return VPNProfile{.protocolConfiguration = ikev2,
                          .isEnabled = true,
                          .localizedDescription = QStringLiteral("Varnhold"),
                          .isOnDemandEnabled = onDemand,
                          .onDemandRules = QList<NEOnDemandRuleConnect>{{rule}}};
    }

    void save(const VPNProfile &saving)
    {
        vpn->profile() = saving;
        ASSERT_TRUE(clock.settle(vpn->saveToPreferences()).ok());
    }

    // Whether `status` is reached without time passing.
    bool reaches(NEVPNStatus status)
    {
        // Both the held status and the last announced one must match, so a status the manager
        // holds without announcing it does not count; on an empty list value gives a default
        // status rather than failing.
        return clock.settleUntil(
            [&] { return vpn->status() == status && statuses.value(statuses.size() - 1) == status; });
    }
    // Each announced connecting status counts as one start attempt.
    int attempts() const { return int(statuses.count(NEVPNStatus::connecting)); }

    void connectTunnel()
    {
        save(profile());
        vpn->startVPNTunnel();
        ASSERT_TRUE(reaches(NEVPNStatus::connected));
    }

    ManualClock clock;
    QTemporaryDir dir;
    FakePathMonitor monitor;
    InMemorySecretStore secrets;
    QString reference;
    QList<NEVPNStatus> statuses;
    std::unique_ptr<SimulatedSystemVPN> vpn;
};

} // namespace

TEST_F(SimulatedSystemVPNTest, SaveStartAndStopWalkTheStatusesInOrder)
{
    // With nothing stored the manager is invalid, and the first save moves it to disconnected.
    EXPECT_EQ(vpn->status(), NEVPNStatus::invalid);
    save(profile());
    EXPECT_EQ(vpn->storedProfile(), profile());
    EXPECT_EQ(vpn->status(), NEVPNStatus::disconnected);

    vpn->startVPNTunnel();
    EXPECT_EQ(vpn->status(), NEVPNStatus::connecting);
    ASSERT_TRUE(reaches(NEVPNStatus::connected));
    // No time has passed, so the connected date equals the clock's current time.
    EXPECT_EQ(vpn->connectedDate(), clock.now());
    EXPECT_EQ(vpn->tunnelPassword(), QByteArray("pa55word"));

    vpn->stopVPNTunnel();
    EXPECT_EQ(vpn->status(), NEVPNStatus::disconnecting);
    ASSERT_TRUE(reaches(NEVPNStatus::disconnected));
    EXPECT_FALSE(vpn->connectedDate());
    // The first disconnected is announced by the save, which makes five statuses in all.
    EXPECT_EQ(statuses, (QList<NEVPNStatus>{NEVPNStatus::disconnected, NEVPNStatus::connecting, NEVPNStatus::connected,
                                            NEVPNStatus::disconnecting, NEVPNStatus::disconnected}));
}

TEST_F(SimulatedSystemVPNTest, LoadBringsTheStoredProfileBackIntoMemory)
{
    save(profile());
    vpn->profile().localizedDescription = QStringLiteral("edited, never saved");
    ASSERT_TRUE(clock.settle(vpn->loadFromPreferences()).ok());
    EXPECT_EQ(vpn->profile(), profile());
}

TEST_F(SimulatedSystemVPNTest, StartIsRefusedWithoutAProfileAndWhileTheTunnelIsBusy)
{
    // Returns the code of a refused start, or nothing when startVPNTunnel accepts it.
    const auto refusal = [&]() -> std::optional<SystemVPNError::Code> {
        try {
            vpn->startVPNTunnel();
        } catch (const SystemVPNError &error) {
            return error.code();
        }
        return std::nullopt;
    };
    EXPECT_EQ(refusal(), SystemVPNError::Code::configurationInvalid);
    EXPECT_EQ(vpn->status(), NEVPNStatus::invalid);

    save(profile());
    // With 100 ms of latency the tunnel is still connecting at 99 ms and connects exactly at 100
    // ms.
    vpn->knobs.startLatency = 100ms;
    vpn->startVPNTunnel();
    // A second start is refused while connecting, and again below while connected.
    EXPECT_EQ(refusal(), SystemVPNError::Code::startRefused);
    clock.advance(99ms);
    EXPECT_EQ(vpn->status(), NEVPNStatus::connecting);
    clock.advance(1ms);
    ASSERT_TRUE(reaches(NEVPNStatus::connected));
    EXPECT_EQ(refusal(), SystemVPNError::Code::startRefused);
    EXPECT_EQ(vpn->status(), NEVPNStatus::connected);

    vpn->stopVPNTunnel();
    ASSERT_TRUE(reaches(NEVPNStatus::disconnected));
    statuses.clear();
    // A start refused by the knob leaves no trace: a minute later the status is unchanged and
    // nothing was announced.
    vpn->knobs.refuseStart = true;
    EXPECT_EQ(refusal(), SystemVPNError::Code::startRefused);
    clock.advance(1min);
    EXPECT_EQ(vpn->status(), NEVPNStatus::disconnected);
    EXPECT_TRUE(statuses.isEmpty()); // a refused start reports nothing
}

TEST_F(SimulatedSystemVPNTest, AStartThatFailsAfterConnectingEndsDisconnected)
{
    save(profile());
    vpn->knobs.failAfterConnecting = true;
    vpn->startVPNTunnel();
    ASSERT_TRUE(reaches(NEVPNStatus::disconnected));
    // mid(1) drops the disconnected announced by the save.
    EXPECT_EQ(statuses.mid(1), (QList<NEVPNStatus>{NEVPNStatus::connecting, NEVPNStatus::disconnected}));
    EXPECT_FALSE(vpn->connectedDate());
}

TEST_F(SimulatedSystemVPNTest, AMissingPasswordFailsTheStart)
{
    save(profile());
    // The saved profile still points at the removed secret, so the start ends disconnected and no
    // tunnel password is recorded.
    ASSERT_TRUE(awaitOutcome(secrets.remove(kService, kAccount)).ok());
    vpn->startVPNTunnel();
    ASSERT_TRUE(reaches(NEVPNStatus::disconnected));
    EXPECT_FALSE(vpn->tunnelPassword());
}

TEST_F(SimulatedSystemVPNTest, PreferenceFailuresThrowAndChangeNothing)
{
    save(profile());
    // edited differs from the stored profile only in having on-demand on. With every failure knob
    // set, each operation must fail with its own code and leave both the stored and the in-memory
    // profile as they were.
    VPNProfile edited = profile(true);
    vpn->profile() = edited;
    vpn->knobs.failSave = true;
    vpn->knobs.failLoad = true;
    vpn->knobs.failRemove = true;
    // Maps an outcome to its system VPN error code, or to nothing for success or for an error of
    // another type.
    const auto codeOf = [](const Outcome<void> &outcome) {
        const auto error = outcome.errorAs<SystemVPNError>();
        return error ? std::optional(error->code()) : std::nullopt;
    };
    EXPECT_EQ(codeOf(clock.settle(vpn->saveToPreferences())), SystemVPNError::Code::saveFailed);
    EXPECT_EQ(codeOf(clock.settle(vpn->loadFromPreferences())), SystemVPNError::Code::loadFailed);
    EXPECT_EQ(codeOf(clock.settle(vpn->removeFromPreferences())), SystemVPNError::Code::removeFailed);
    EXPECT_EQ(vpn->storedProfile(), profile());
    EXPECT_EQ(vpn->profile(), edited);
    EXPECT_EQ(vpn->status(), NEVPNStatus::disconnected);
}

TEST_F(SimulatedSystemVPNTest, RemovingTheProfileTakesARunningTunnelDown)
{
    connectTunnel();
    ASSERT_TRUE(clock.settle(vpn->removeFromPreferences()).ok());
    EXPECT_EQ(vpn->status(), NEVPNStatus::invalid);
    EXPECT_FALSE(vpn->storedProfile());
    EXPECT_FALSE(vpn->connectedDate());
    EXPECT_FALSE(vpn->tunnelPassword());
    // A fresh manager finds no stored profile, so the removal reached the file.
    EXPECT_FALSE(make()->storedProfile());
}

TEST_F(SimulatedSystemVPNTest, RemovingDuringAStartLeavesItInvalid)
{
    save(profile());
    vpn->knobs.startLatency = 30ms;
    vpn->startVPNTunnel();
    // Removing before the 30 ms start latency runs out must stop the pending start from
    // completing; invalid is still the last status a minute later.
    ASSERT_TRUE(clock.settle(vpn->removeFromPreferences()).ok());
    clock.advance(1min);
    EXPECT_EQ(vpn->status(), NEVPNStatus::invalid);
    EXPECT_EQ(statuses.last(), NEVPNStatus::invalid);
}

TEST_F(SimulatedSystemVPNTest, ARunningTunnelAndItsDateOutliveARestartOfTheClient)
{
    connectTunnel();
    // The date is kept before the reset so the new manager can be shown to report the same moment,
    // not its own start time.
    const QDateTime since = *vpn->connectedDate();
    vpn.reset();
    vpn = make();
    EXPECT_EQ(vpn->status(), NEVPNStatus::connected);
    EXPECT_EQ(vpn->connectedDate(), since);
    EXPECT_EQ(vpn->storedProfile(), profile());

    vpn->stopVPNTunnel();
    ASSERT_TRUE(reaches(NEVPNStatus::disconnected));
    vpn.reset();
    vpn = make();
    EXPECT_EQ(vpn->status(), NEVPNStatus::disconnected);
    EXPECT_FALSE(vpn->connectedDate());
}

TEST_F(SimulatedSystemVPNTest, AStopUnderWayWhenTheClientQuitsIsFinishedByTheSystem)
{
    connectTunnel();
    // A 2 s stop latency leaves the manager disconnecting when it is destroyed; the next manager
    // must find the stop finished.
    vpn->knobs.stopLatency = std::chrono::seconds(2);
    vpn->stopVPNTunnel();
    ASSERT_EQ(vpn->status(), NEVPNStatus::disconnecting);
    vpn.reset();

    vpn = make();
    EXPECT_EQ(vpn->status(), NEVPNStatus::disconnected);
    EXPECT_FALSE(vpn->connectedDate());
    EXPECT_EQ(vpn->storedProfile(), profile());
}

TEST_F(SimulatedSystemVPNTest, TheProfileFileIsOwnerOnlyAndHoldsNoPassword)
{
    connectTunnel();
    QFile file(vpn->store().path());
    // ReadUser and WriteUser describe the current user rather than the file's mode, so they are
    // masked out; what remains must be owner read and write only, with no group or other bits.
    EXPECT_EQ(file.permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
              QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The file holds only the reference, not the stored password.
    EXPECT_FALSE(file.readAll().contains("pa55word"));
}

TEST_F(SimulatedSystemVPNTest, ADamagedProfileFileReadsAsNoProfile)
{
    connectTunnel();
    vpn.reset();
    QFile file(dir.filePath(QStringLiteral("vpn/profile.json")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // One field of the wrong type makes the whole file read as no profile, so the restarted
    // manager is invalid.
    file.write(R"({"profile": {"isEnabled": "maybe"}})");
    file.close();
    vpn = make();
    EXPECT_EQ(vpn->status(), NEVPNStatus::invalid);
    EXPECT_FALSE(vpn->storedProfile());
}

TEST_F(SimulatedSystemVPNTest, AnInjectedStatusIsReportedAndVoidsAStartUnderWay)
{
    save(profile());
    vpn->knobs.startLatency = 30ms;
    vpn->startVPNTunnel();
    // The injected date lies an hour before now, so it can only have come from the injection.
    const QDateTime since = clock.now().addSecs(-3600);
    // The injection overrides the pending start: a minute later the status is still reasserting,
    // not connected.
    vpn->injectStatus(NEVPNStatus::reasserting, since);
    clock.advance(1min);
    EXPECT_EQ(vpn->status(), NEVPNStatus::reasserting);
    EXPECT_EQ(vpn->connectedDate(), since);
    EXPECT_EQ(statuses.last(), NEVPNStatus::reasserting);
}

// On-demand, as the system runs it.

TEST_F(SimulatedSystemVPNTest, OnDemandBringsTheTunnelBackAfterADrop)
{
    // With on-demand on and an any-interface rule, saving alone brings the tunnel up; no start is
    // called.
    save(profile(true));
    ASSERT_TRUE(reaches(NEVPNStatus::connected));
    // A drop the client did not ask for is answered by on-demand with a new connecting and
    // connected.
    vpn->injectStatus(NEVPNStatus::disconnected);
    EXPECT_TRUE(reaches(NEVPNStatus::connected));
    EXPECT_EQ(statuses.mid(statuses.size() - 3),
              (QList<NEVPNStatus>{NEVPNStatus::disconnected, NEVPNStatus::connecting, NEVPNStatus::connected}));
}

TEST_F(SimulatedSystemVPNTest, AnExplicitStopStaysStoppedUntilTheNetworkChanges)
{
    save(profile(true));
    ASSERT_TRUE(reaches(NEVPNStatus::connected));
    vpn->stopVPNTunnel();
    ASSERT_TRUE(reaches(NEVPNStatus::disconnected));
    // An hour passes without a restart, because the explicit stop suppresses on-demand until the
    // path changes.
    clock.advance(1h);
    EXPECT_EQ(vpn->status(), NEVPNStatus::disconnected);
    EXPECT_TRUE(vpn->onDemand().isSuppressed());

    monitor.setPath(FakePathMonitor::wifi());
    EXPECT_TRUE(reaches(NEVPNStatus::connected));
}

TEST_F(SimulatedSystemVPNTest, AWifiRuleWaitsForWifi)
{
    // The starting path does not satisfy the wifi rule, so nothing starts until the monitor
    // reports wifi.
    save(profile(true, NEOnDemandRuleInterfaceType::wifi));
    clock.advance(1h);
    EXPECT_EQ(vpn->status(), NEVPNStatus::disconnected);
    monitor.setPath(FakePathMonitor::wifi());
    EXPECT_TRUE(reaches(NEVPNStatus::connected));
}

TEST_F(SimulatedSystemVPNTest, TheCallerOfASaveStartsTheTunnelBeforeOnDemandDoes)
{
    vpn->profile() = profile(true);
    // Saves and then starts at once, as the client does, racing the start that on-demand would
    // make after the save.
    const auto saveThenStart = [](SimulatedSystemVPN &manager) -> QCoro::Task<> {
        co_await manager.saveToPreferences();
        manager.startVPNTunnel();
    };
    EXPECT_TRUE(clock.settle(saveThenStart(*vpn)).ok());
    EXPECT_TRUE(reaches(NEVPNStatus::connected));
    clock.advance(1min);
    // A single attempt in a minute shows on-demand did not start a second tunnel beside the
    // caller's.
    EXPECT_EQ(attempts(), 1);
}

TEST_F(SimulatedSystemVPNTest, OnDemandStartsAStoredProfileWhenTheClientStarts)
{
    save(profile(true));
    // The explicit stop suppresses on-demand here, yet the restarted client connects, so that
    // suppression does not outlive the client.
    vpn->stopVPNTunnel();
    ASSERT_TRUE(reaches(NEVPNStatus::disconnected));
    vpn.reset();
    vpn = make();
    EXPECT_TRUE(reaches(NEVPNStatus::connected));
}

TEST_F(SimulatedSystemVPNTest, FailedOnDemandAttemptsBackOffDoublingUpToTheCeiling)
{
    vpn->knobs.failAfterConnecting = true;
    save(profile(true));
    // Advancing by zero runs only what is already due, which is the first on-demand attempt after
    // the save.
    clock.advance(0ms);
    EXPECT_EQ(attempts(), 1);
    int expected = 1;
    // Each failed attempt doubles the wait from 1 s, capped at 60 s: 1, 2, 4, 8, 16, 32, then 60
    // and 60. Checking 1 ms before each wait ends and again at its end pins the exact delay.
    for (const auto wait : {1s, 2s, 4s, 8s, 16s, 32s, 60s, 60s}) {
        clock.advance(wait - 1ms);
        EXPECT_EQ(attempts(), expected) << "before the wait of " << wait.count() << " s";
        clock.advance(1ms);
        EXPECT_EQ(attempts(), ++expected) << "after the wait of " << wait.count() << " s";
    }
    // a change of network is a fresh start
    monitor.setPath(FakePathMonitor::wifi());
    // The path change brings an attempt at once and puts the next wait back to 1 s.
    clock.advance(0ms);
    EXPECT_EQ(attempts(), ++expected);
    clock.advance(1s);
    EXPECT_EQ(attempts(), ++expected);
}
