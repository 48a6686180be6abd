/*
 * Checks how NetworkReachabilityService turns path updates, tunnel status and HTTP probes into its
 * reported and actual connectivity flags. The fixture points every probe endpoint at the simulated
 * server from SimFixture and counts probes as requests on three paths. Fault plans must be set
 * before make() and before the tunnel is reported connected, because that report starts the probe
 * loop. Probe timing rests on a ManualClock that moves only when a test advances it, while the
 * probe timeout runs in real time. make() hands a FakePathMonitor to the service and keeps a raw
 * pointer so that tests can push new paths through it.
 */
#include <QJsonArray>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include "core/links/BundleInformation.h"
#include "core/vpn/NetworkReachabilityService.h"
#include "tests/platform/pathmonitor/FakePathMonitor.h"
#include "tests/support/doubles/FakeVPNStatusService.h"
#include "tests/support/Harness.h"
#include "tests/support/ManualClock.h"
#include "tests/support/SimFixture.h"

namespace {

// The sim records requests per path, so these three paths tell which endpoint a probe hit; the
// first test shows the endpoints take them in this order.
const QString kFirst = QStringLiteral("/generate_204");
const QString kSecond = QStringLiteral("/connecttest.txt");
const QString kThird = QStringLiteral("/hotspot-detect.html");
// cycleEnded() compares the clock's next timeout with this value, so the full interval shows that
// the timer was just armed again after a cycle.
constexpr std::chrono::milliseconds kInterval = 20s;
constexpr std::chrono::milliseconds kTimeout = 300ms;  // real time: the probe's own

class NetworkReachabilityServiceTest : public SimFixture
{
protected:
    void SetUp() override
    {
        SimFixture::SetUp();
        // All three entries name the sim's plain URL so that every probe reaches it; the first
        // test shows that a single entry does not keep its own host.
        const QString plain = sim->plainUrl().toString();
        endpoints = InternetProbe::configuredEndpoints(
            BundleInformation(QJsonObject{{QStringLiteral("CONNECTIVITY_PROBES"), QJsonArray{plain, plain, plain}}}));
    }

    // Status reports made before this call are seen by the new service; those made after it reach
    // the running service.
    void make(NWPath path = FakePathMonitor::wired())
    {
        auto owned = std::make_unique<FakePathMonitor>(std::move(path));
        // The pointer is taken before ownership moves into the service, and it stays valid as long
        // as `service` lives.
        monitor = owned.get();
        service = std::make_unique<NetworkReachabilityService>(std::move(owned), vpnStatus, clock, endpoints,
                                                               ReachabilityTiming{kInterval, kTimeout});
        // The spy is made after construction, so the initial state is not counted and `changes`
        // holds only later flips of isConnected.
        changes = std::make_unique<QSignalSpy>(service.get(), &NetworkReachabilityServiceProtocol::isConnectedChanged);
    }

    qsizetype probes() const
    {
        // A probe to any endpoint counts once, so this total counts requests sent across all
        // cycles.
        return sim->requests(kFirst).size() + sim->requests(kSecond).size() + sim->requests(kThird).size();
    }
    // Waits for at least `count` probes rather than an exact number, because the cycle may still
    // be running.
    bool probed(qsizetype count) { return waitUntil([&] { return probes() >= count; }); }
    // The cycle under way has ended: the next one is due.
    bool cycleEnded() { return waitUntil([&] { return clock.nextTimeout() == kInterval; }); }

    // A thousand 503 answers per path outlast any cycles a test runs, so every probe fails.
    void failAllProbes()
    {
        for (const QString &path : {kFirst, kSecond, kThird})
            sim->setFault(path, FaultPlan{.status = 503, .times = 1000});
    }

    // The service's interval timer runs on this clock; only clock.advance() fires it.
    ManualClock clock;
    FakeVPNStatusService vpnStatus;
    QList<InternetProbe::Endpoint> endpoints;
    // Non-owning; the service owns the monitor.
    FakePathMonitor *monitor = nullptr;
    std::unique_ptr<NetworkReachabilityService> service;
    // Each entry holds the new isConnected value as its first argument.
    std::unique_ptr<QSignalSpy> changes;
};

} // namespace

TEST_F(NetworkReachabilityServiceTest, TheRunConfigurationNamesTheProbeHostsInTableOrder)
{
    ASSERT_EQ(endpoints.size(), 3);
    EXPECT_EQ(endpoints[0].url, sim->plainUrl().resolved(QUrl(kFirst)));
    EXPECT_EQ(endpoints[0].expectedStatus, 204);
    EXPECT_EQ(endpoints[1].url.path(), kSecond);
    EXPECT_EQ(endpoints[2].expectedStatus, 200);

    const auto publicHosts = InternetProbe::configuredEndpoints(BundleInformation(
        QJsonObject{{QStringLiteral("CONNECTIVITY_PROBES"), QJsonArray{QStringLiteral("http://only.one")}}}));
    // A one-entry list still yields three endpoints, and the first endpoint uses plain http on a
    // host other than the one given.
    ASSERT_EQ(publicHosts.size(), 3);
    EXPECT_EQ(publicHosts[0].url.scheme(), QStringLiteral("http"));
    EXPECT_NE(publicHosts[0].url.host(), QStringLiteral("only.one"));
}

struct DecisionCase
{
    const char *name;
    NWPath path;
    NEVPNStatus tunnel;
    // The value expected from isConnected() right after construction.
    bool reported;
};
class ReachabilityDecision : public NetworkReachabilityServiceTest, public testing::WithParamInterface<DecisionCase> {};

// Across the cases below, isConnected() is false only when the path is unsatisfied, no interface
// besides loopback is in use, and the tunnel is neither connecting nor reasserting.
// isActuallyConnected() follows isSatisfied alone, and construction sends no probe.
TEST_P(ReachabilityDecision, ReportsNoInternetOnlyWithoutItAndWithoutAnInterfaceOrInsideTheTunnel)
{
    const auto &[name, path, tunnel, reported] = GetParam();
    // The status is reported before make() so that the service starts with it.
    vpnStatus.report(tunnel);
    make(path);
    EXPECT_EQ(service->isConnected(), reported);
    EXPECT_EQ(service->isActuallyConnected(), path.isSatisfied);
    EXPECT_EQ(probes(), 0);
}

INSTANTIATE_TEST_SUITE_P(Reachability, ReachabilityDecision, testing::Values(
    DecisionCase{"satisfied", FakePathMonitor::wired(), NEVPNStatus::disconnected, true},
    DecisionCase{"satisfiedWithoutMedium", {true, {}}, NEVPNStatus::invalid, true},
    DecisionCase{"downButWifiInUse", {false, {NWInterfaceType::wifi}}, NEVPNStatus::disconnected, true},
    DecisionCase{"downButWiredWhileReasserting", {false, {NWInterfaceType::wiredEthernet}}, NEVPNStatus::reasserting, true},
    DecisionCase{"downOverLoopbackOnly", {false, {NWInterfaceType::loopback}}, NEVPNStatus::disconnected, false},
    DecisionCase{"downWithNoInterface", FakePathMonitor::offline(), NEVPNStatus::disconnected, false},
    DecisionCase{"connectingWithNoInterface", FakePathMonitor::offline(), NEVPNStatus::connecting, true}),
    [](const auto &info) { return std::string(info.param.name); });

// Starting wired and disconnected: two wifi paths emit actualNetworkStatusChanged twice but leave
// isConnected true with no change. Two offline paths then bring the actual count to 4 and a single
// change to false.
TEST_F(NetworkReachabilityServiceTest, PublishesTheReportedStateOnlyOnChangeAndTheRealFlagOnEveryUpdate)
{
    vpnStatus.report(NEVPNStatus::disconnected);
    make();
    QSignalSpy actual(service.get(), &NetworkReachabilityService::actualNetworkStatusChanged);
    monitor->setPath(FakePathMonitor::wifi());
    monitor->setPath(FakePathMonitor::wifi());
    EXPECT_EQ(actual.size(), 2);
    EXPECT_EQ(changes->size(), 0);
    monitor->setPath(FakePathMonitor::offline());
    monitor->setPath(FakePathMonitor::offline());
    ASSERT_EQ(changes->size(), 1);
    EXPECT_EQ(changes->at(0).at(0).toBool(), false);
    EXPECT_EQ(actual.size(), 4);
}

// When both are present, wifi wins over wired and cellular wins over wired; wired alone is
// ethernet and loopback alone is unknown.
TEST_F(NetworkReachabilityServiceTest, ClassifiesTheNetworkFromTheCurrentPath)
{
    make({true, {NWInterfaceType::wiredEthernet, NWInterfaceType::wifi}});
    EXPECT_EQ(service->currentNetworkType(), NetworkType::wifi);
    monitor->setPath({true, {NWInterfaceType::cellular, NWInterfaceType::wiredEthernet}});
    EXPECT_EQ(service->currentNetworkType(), NetworkType::cellular);
    monitor->setPath({true, {NWInterfaceType::wiredEthernet}});
    EXPECT_EQ(service->currentNetworkType(), NetworkType::ethernet);
    monitor->setPath({true, {NWInterfaceType::loopback}});
    EXPECT_EQ(service->currentNetworkType(), NetworkType::unknown);
}

// The first endpoint answers, so a cycle sends one request and then arms the 20 s timer.
TEST_F(NetworkReachabilityServiceTest, ProbesAtOnceWhenConnectedStoppingAtTheFirstAnswerThenEveryIntervalAfter)
{
    make();
    vpnStatus.report(NEVPNStatus::connected);
    ASSERT_TRUE(probed(1));
    ASSERT_TRUE(cycleEnded());
    EXPECT_EQ(sim->requests(kFirst).size(), 1);
    EXPECT_EQ(probes(), 1);
    EXPECT_TRUE(service->isConnected());

    vpnStatus.report(NEVPNStatus::connected); // a repeat neither restarts nor stops the loop
    // After 19 s of the 20 s interval, 1 s remains and no new probe has been sent.
    clock.advance(19s);
    EXPECT_EQ(clock.nextTimeout(), 1s);
    EXPECT_EQ(probes(), 1);
    // The last second fires the timer and starts the second cycle.
    clock.advance(1s);
    EXPECT_TRUE(probed(2));
}

// The first endpoint never answers, so the 300 ms real-time timeout moves the cycle to the second,
// which answers; the third is never asked and the reported flag never changes.
TEST_F(NetworkReachabilityServiceTest, ASecondEndpointAnswersWhenTheFirstTimesOut)
{
    sim->setFault(kFirst, FaultPlan{.action = FaultPlan::Action::NeverAnswer, .times = 1});
    make();
    vpnStatus.report(NEVPNStatus::connected);
    ASSERT_TRUE(waitUntil([&] { return sim->requests(kSecond).size() == 1; }));
    ASSERT_TRUE(cycleEnded());
    EXPECT_TRUE(service->isActuallyConnected());
    EXPECT_TRUE(service->isConnected());
    EXPECT_EQ(changes->size(), 0);
    EXPECT_EQ(sim->requests(kThird).size(), 0);
}

// All three endpoints fail in the single cycle, so both flags turn false and one change is
// emitted.
TEST_F(NetworkReachabilityServiceTest, AllEndpointsFailingMeansNoInternetUntilTheNextSatisfiedPath)
{
    failAllProbes();
    make();
    vpnStatus.report(NEVPNStatus::connected);
    ASSERT_TRUE(waitUntil([&] { return !service->isConnected(); }));
    EXPECT_FALSE(service->isActuallyConnected());
    EXPECT_EQ(probes(), 3);
    ASSERT_EQ(changes->size(), 1);
    EXPECT_FALSE(changes->at(0).at(0).toBool());

    // A new satisfied path resets both flags without waiting for a probe.
    monitor->setPath(FakePathMonitor::wired());
    EXPECT_TRUE(service->isActuallyConnected());
    EXPECT_TRUE(service->isConnected());
}

// Reasserting stops the loop, and connected again starts a cycle at once, so two probes are sent
// in all and nothing extra follows.
TEST_F(NetworkReachabilityServiceTest, LeavingAndReenteringConnectedRestartsTheLoopWithAnImmediateCycle)
{
    make();
    vpnStatus.report(NEVPNStatus::connected);
    ASSERT_TRUE(probed(1));
    vpnStatus.report(NEVPNStatus::reasserting);
    vpnStatus.report(NEVPNStatus::connected);
    EXPECT_TRUE(probed(2));
    ASSERT_TRUE(cycleEnded());
    EXPECT_EQ(probes(), 2);
}

// Every endpoint hangs, so the first probe is still out when the tunnel leaves connected.
TEST_F(NetworkReachabilityServiceTest, ACycleCutOffByLeavingConnectedAppliesNothing)
{
    for (const QString &path : {kFirst, kSecond, kThird})
        sim->setFault(path, FaultPlan{.action = FaultPlan::Action::NeverAnswer, .times = 1});
    make();
    vpnStatus.report(NEVPNStatus::connected);
    ASSERT_TRUE(probed(1));
    vpnStatus.report(NEVPNStatus::disconnecting);
    // Without this turn the aborted cycle might not have ended before the checks below.
    pumpEvents();  // the aborted request ends its cycle on the next turn
    // An hour covers many intervals, so any surviving timer would have fired.
    clock.advance(1h);
    EXPECT_EQ(clock.activeTimers(), 0) << "a loop runs outside connected";
    EXPECT_TRUE(service->isActuallyConnected());
    EXPECT_TRUE(service->isConnected());
    EXPECT_EQ(probes(), 1); // the rest of the cut-off cycle is not sent
}

// The first answer is held back for 150 ms, which is enough to push an offline path while it is
// outstanding.
TEST_F(NetworkReachabilityServiceTest, APathChangeWhileAProbeIsOutWinsOverItsLateAnswer)
{
    sim->setFault(kFirst, FaultPlan{.delay = 150ms, .times = 1});
    make();
    vpnStatus.report(NEVPNStatus::connected);
    ASSERT_TRUE(probed(1));
    monitor->setPath(FakePathMonitor::offline());
    EXPECT_FALSE(service->isConnected());
    ASSERT_TRUE(cycleEnded()) << "the cycle under way goes on";
    EXPECT_FALSE(service->isConnected()) << "an answer for the old network was applied";
    // The late answer ends the cycle, so no second endpoint is asked.
    EXPECT_EQ(probes(), 1);
}
