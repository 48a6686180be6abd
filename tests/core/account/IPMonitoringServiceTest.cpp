/*
 * Drives the public-IP monitor against the local service through the real profile client. The test
 * sets the tunnel status by hand and moves time with the manual clock. While disconnected, the
 * monitor fetches the own address, stores it as defaultIPWithoutVPN and publishes nullopt. While
 * connected, it fetches until the answer differs from the stored own address, retrying with
 * doubling waits from 500 ms, then publishes that address and arms no further timer. Requests are
 * counted at the service and replies from the client's diagnostics log, so the two counts differ
 * while a reply is in flight.
 */
#include <gtest/gtest.h>

#include "core/account/IPMonitoringService.h"
#include "ProfileClientFixture.h"
#include "tests/support/Harness.h"
#include "tests/support/LogCapture.h"
#include "tools/servicesim/modules/SimKnobs.h"

namespace {

// The address the local service returns by default, as the test without a stored own address
// shows; answer() switches it to tunnelAddress.
const QString ownAddress = QStringLiteral("198.51.100.23");
const QString tunnelAddress = QStringLiteral("192.0.2.44");

// Public IP monitoring with the real profile client against the local service; waits on a manual clock.
class IPMonitoringServiceTest : public ProfileClientFixture
{
protected:
    void SetUp() override
    {
        ProfileClientFixture::SetUp();
        // Gives the API a way to obtain a fresh session from the fixture whenever it asks for one.
        api->setSessionRecreator([this] { return newSession(); });
    }
    // Built on demand, so a test can first store an own address or report a status and check what
    // the service does with them from the start; every published value is appended in order.
    void make()
    {
        service = std::make_unique<IPMonitoringService>(vpnStatus, *repository, settings, keychain, clock,
                                                        IPMonitoringService::Timing{});
        QObject::connect(service.get(), &IPMonitoringServiceProtocol::currentIPChanged,
                         [this](const std::optional<QString> &ip) { published.append(ip); });
    }
    // Changes what the local service returns to later /v1/my-ip requests.
    void answer(const QString &ip) { sim->state().insert(SimKnobs::publicIp, ip); }
    // Replies to "/v1/my-ip" the client has read.
    int ipReplies() const
    {
        // Counts the client's logged network responses for /v1/my-ip, which are written only after
        // the reply has been handled.
        return int(std::count_if(diagnostics.lines().begin(), diagnostics.lines().end(), [](const QString &line) {
            return line.contains(QStringLiteral("Network Response")) && line.contains(QStringLiteral("/v1/my-ip"));
        }));
    }

    LogCapture diagnostics{"varnhold.diagnostics"};
    std::unique_ptr<IPMonitoringService> service;
    QList<std::optional<QString>> published;
};

} // namespace

TEST_F(IPMonitoringServiceTest, DisconnectedStoresTheOwnAddressWithoutPublishingIt)
{
    make();
    vpnStatus.report(NEVPNStatus::disconnected);
    vpnStatus.report(NEVPNStatus::disconnected);  // a repeat is handled once
    ASSERT_TRUE(waitUntil([&] { return settings.defaultIPWithoutVPN().has_value(); }));
    EXPECT_EQ(*settings.defaultIPWithoutVPN(), ownAddress);
    // Disconnected publishes nullopt once; the own address is stored, not published.
    EXPECT_EQ(published, QList<std::optional<QString>>{std::nullopt});
    EXPECT_EQ(ipRequests(), 1);
    EXPECT_TRUE(waitUntil([&] { return ipReplies() == 1; }));  // its log line is written after the reply is used
}

TEST_F(IPMonitoringServiceTest, ConnectedRetriesWithBackOffUntilTheAddressDiffers)
{
    settings.setDefaultIPWithoutVPN(ownAddress);
    vpnStatus.report(NEVPNStatus::connected);
    make();
    ASSERT_TRUE(waitUntil([&] { return ipRequests() == 1 && clock.activeTimers() == 1; }));
    // Each wait must be met exactly: one millisecond short, no new request has gone and one timer
    // is still armed; at the full wait, one more request goes out. Trace: requests go out at 0,
    // 500, 1500, 3500 and 7500 ms.
    for (const auto wait : {500ms, 1000ms, 2000ms, 4000ms}) {
        const int before = ipRequests();
        clock.advance(wait - 1ms);
        EXPECT_EQ(clock.activeTimers(), 1) << "retried before " << wait.count() << " ms";
        EXPECT_EQ(ipRequests(), before);
        clock.advance(1ms);
        ASSERT_TRUE(waitUntil([&] { return ipRequests() == before + 1 && clock.activeTimers() == 1; }));
    }
    EXPECT_TRUE(published.isEmpty());

    answer(tunnelAddress);
    // The next wait is 8000 ms; that request gets the tunnel address, which differs from the own
    // one, so it is published once and no timer is left.
    clock.advance(8000ms);
    ASSERT_TRUE(waitUntil([&] { return !published.isEmpty(); }));
    EXPECT_EQ(published, QList<std::optional<QString>>{tunnelAddress});
    EXPECT_EQ(service->currentIP(), tunnelAddress);
    EXPECT_EQ(clock.activeTimers(), 0);
}

TEST_F(IPMonitoringServiceTest, TheRetryIntervalStopsGrowingAtItsMaximum)
{
    settings.setDefaultIPWithoutVPN(ownAddress);
    vpnStatus.report(NEVPNStatus::connected);
    make();
    ASSERT_TRUE(waitUntil([&] { return ipRequests() == 1 && clock.activeTimers() == 1; }));
    // A 60 s step always brings exactly one more request. With doubling from 500 ms, the ninth
    // request would otherwise wait 64 s, so the wait stays at or below 60 s.
    for (int attempt = 2; attempt <= 10; ++attempt) {
        clock.advance(60s);
        ASSERT_TRUE(waitUntil([&] { return ipRequests() == attempt && clock.activeTimers() == 1; }));
    }
}

TEST_F(IPMonitoringServiceTest, WithoutAStoredOwnAddressTheFirstAnswerIsPublished)
{
    // With no own address stored to compare against, the first answer while connected is published
    // as it is.
    vpnStatus.report(NEVPNStatus::connected);
    make();
    ASSERT_TRUE(waitUntil([&] { return !published.isEmpty(); }));
    EXPECT_EQ(published, QList<std::optional<QString>>{ownAddress});
}

TEST_F(IPMonitoringServiceTest, AnOwnAddressFetchThatEndsAfterTheTunnelCameUpIsNotStored)
{
    make();
    // Holds the first reply 300 ms, so it arrives after the tunnel has been reported up.
    sim->setFault(QStringLiteral("/v1/my-ip"), FaultPlan{.delay = 300ms, .times = 1});
    answer(tunnelAddress);  // what the late reply carries once the tunnel is up
    vpnStatus.report(NEVPNStatus::disconnected);
    ASSERT_TRUE(waitUntil([&] { return ipRequests() == 1; }));
    vpnStatus.report(NEVPNStatus::connecting);
    vpnStatus.report(NEVPNStatus::connected);
    // Two values are published: nullopt for disconnected and the tunnel address for connected.
    ASSERT_TRUE(waitUntil([&] { return published.size() == 2; }));
    ASSERT_TRUE(waitUntil([&] { return ipReplies() == ipRequests(); })) << "the late reply never came";
    // The late reply to the disconnected fetch carried the tunnel address and must not be kept as
    // the own address.
    EXPECT_FALSE(settings.defaultIPWithoutVPN());
    EXPECT_EQ(published.last(), tunnelAddress);
}

TEST_F(IPMonitoringServiceTest, DisconnectingEndsTheRetriesAndClearsTheAddress)
{
    settings.setDefaultIPWithoutVPN(ownAddress);
    vpnStatus.report(NEVPNStatus::connected);
    make();
    ASSERT_TRUE(waitUntil([&] { return ipRequests() == 1 && clock.activeTimers() == 1; }));
    // Disconnecting alone publishes nothing; the retry timer is checked after disconnected.
    vpnStatus.report(NEVPNStatus::disconnecting);
    EXPECT_TRUE(published.isEmpty());
    vpnStatus.report(NEVPNStatus::disconnected);
    ASSERT_TRUE(waitUntil([&] { return ipReplies() == 2; }));  // the own address again
    clock.advance(10s);
    EXPECT_EQ(clock.activeTimers(), 0) << "the retries went on";  // a request would hold its time-out
    EXPECT_EQ(ipRequests(), 2);
    EXPECT_EQ(published, QList<std::optional<QString>>{std::nullopt});
}

TEST_F(IPMonitoringServiceTest, SignedOutMakesNoRequestInEitherDirection)
{
    // Removing the stored tokens leaves the service signed out.
    keychain.tokens.reset();
    make();
    vpnStatus.report(NEVPNStatus::disconnected);
    vpnStatus.report(NEVPNStatus::connected);
    pumpEvents();  // a fetch would have started by now, holding its time-out
    EXPECT_EQ(clock.activeTimers(), 0);
    EXPECT_EQ(ipRequests(), 0);
    // No fetch in either direction, so nothing is known and currentIP stays empty.
    EXPECT_EQ(service->currentIP(), std::nullopt);
}
