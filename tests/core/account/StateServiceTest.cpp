/*
 * Exercises the account-state service against the local service through the real profile client,
 * with doubles for sign-in, the user socket and reachability. A full refresh fetches /v1/state,
 * gives the access token to the auth service, connects the socket, publishes the current IP, and
 * stores a snapshot, the referral link and the address seen without tunnel. The tests cover five
 * rules. Concurrent refreshes share one request. A failed socket connect falls back to the
 * snapshot, as does being signed out. A ten-second throttle limits the lightweight tab-navigation
 * refresh. App activation refreshes after 1.5 s.
 */
#include <gtest/gtest.h>

#include "AccountDoubles.h"
#include "core/account/StateService.h"
#include "ProfileClientFixture.h"
#include "tests/support/doubles/FakeNetworkReachability.h"
#include "tests/support/doubles/RecordingWebSocketService.h"
#include "tests/support/Harness.h"
#include "tools/servicesim/modules/SimKnobs.h"

namespace {

// The account-state service with the real profile client against the local service.
class StateServiceTest : public ProfileClientFixture
{
protected:
    void SetUp() override
    {
        ProfileClientFixture::SetUp();
        // Every test starts with the tunnel reported down unless it reports another status before
        // make().
        vpnStatus.report(NEVPNStatus::disconnected);
    }
    // Created after a test has stored settings or a snapshot, so the service starts from them.
    void make()
    {
        service = std::make_unique<StateService>(gateway, keychain, settings, auth, *repository, socket, reachability,
                                                 vpnStatus, clock);
    }
    int stateRequests() const { return int(sim->requests(QStringLiteral("/v1/state")).size()); }
    void storeSnapshot(std::optional<QString> lastIP, bool twoFactor)
    {
        // Stamps the snapshot with the manual clock's current time, which the tests compare
        // against later.
        settings.setStoredState(StoredState{.lastIP = lastIP, .lastUpdateDate = clock.now(), .twoFactorEnabled = twoFactor});
    }

    FakeStateAuthService auth;
    RecordingWebSocketService socket;
    FakeNetworkReachability reachability;
    std::unique_ptr<StateService> service;
};

} // namespace

TEST_F(StateServiceTest, ASecondRefreshReturnsAtOnceAndOneRequestServesBoth)
{
    make();
    // Delays the first state reply 200 ms, so a second refresh arrives while the first is still
    // running.
    sim->setFault(QStringLiteral("/v1/state"), FaultPlan{.delay = 200ms, .times = 1});
    QList<std::optional<QString>> published;
    QObject::connect(service.get(), &StateServiceProtocol::currentIPChanged,
                     [&](const std::optional<QString> &ip) { published.append(ip); });
    // The first refresh runs in the background; the second, awaited within 50 ms, succeeds while
    // the first is unfinished, so it did not wait on the shared request.
    auto first = std::make_shared<Outcome<void>>();
    auto running = detail::captureOutcome<void>(service->refreshState(), first);
    const auto second = awaitOutcome(service->refreshState(), 50ms);
    EXPECT_TRUE(second.ok());
    EXPECT_FALSE(first->finished);
    EXPECT_TRUE(published.isEmpty());
    ASSERT_TRUE(waitUntil([&] { return first->finished; }));

    // One request served both calls, and its results were applied once: one socket connect, one
    // token handed over, one address published, and the snapshot and referral link stored.
    EXPECT_EQ(stateRequests(), 1);
    EXPECT_EQ(published, QList<std::optional<QString>>{QStringLiteral("198.51.100.23")});
    EXPECT_EQ(socket.calls.count(QStringLiteral("connect")), 1);
    EXPECT_EQ(auth.processed, QStringList{tokens.accessToken});
    EXPECT_EQ(settings.storedState()->lastIP, QStringLiteral("198.51.100.23"));
    EXPECT_EQ(settings.storedState()->lastUpdateDate, clock.now());
    ASSERT_TRUE(settings.referralLink());
    EXPECT_EQ(*settings.referralLink(), service->referralLink());

    EXPECT_TRUE(awaitOutcome(service->refreshState()).ok());  // the flag was cleared
    EXPECT_EQ(stateRequests(), 2);
    EXPECT_EQ(socket.calls.count(QStringLiteral("connect")), 2);
    EXPECT_EQ(published.size(), 2);  // repeats are sent
}

TEST_F(StateServiceTest, AFailedSocketConnectDropsTheFetchedStateForTheSnapshot)
{
    // The snapshot the service must fall back to: an address and two-factor on.
    storeSnapshot(QStringLiteral("203.0.113.9"), true);
    make();
    // With the connect failing, the refresh still reports success but drops what it fetched: the
    // address and flag come from the snapshot, the referral link is empty and no original address
    // is stored.
    socket.failConnect = true;
    EXPECT_TRUE(awaitOutcome(service->refreshState()).ok());
    EXPECT_EQ(stateRequests(), 1);
    EXPECT_EQ(service->currentIP(), QStringLiteral("203.0.113.9"));
    EXPECT_TRUE(service->twoFactorEnabled());
    EXPECT_EQ(service->referralLink(), QString());
    EXPECT_FALSE(settings.originalIPAddress());
}

TEST_F(StateServiceTest, SignedOutRepublishesTheSnapshotAndNoInternetPublishesNothing)
{
    storeSnapshot(std::nullopt, true);
    make();
    int sends = 0;
    QObject::connect(service.get(), &StateServiceProtocol::currentIPChanged, [&] { ++sends; });

    // With no internet the refresh succeeds but publishes nothing and sends no request.
    reachability.setConnected(false);
    EXPECT_TRUE(awaitOutcome(service->refreshState()).ok());
    EXPECT_EQ(sends, 0);

    // Signed out, the snapshot is published again, nullopt address included, still without a state
    // request.
    auth.authorized = false;
    EXPECT_TRUE(awaitOutcome(service->refreshState()).ok());
    EXPECT_EQ(sends, 1);
    EXPECT_EQ(service->currentIP(), std::nullopt);
    EXPECT_TRUE(service->twoFactorEnabled());
    EXPECT_EQ(stateRequests(), 0);
}

TEST_F(StateServiceTest, AStoredReferralLinkIsNeverOverwritten)
{
    settings.setReferralLink(QStringLiteral("https://varnhold.test/r/first"));
    make();
    EXPECT_TRUE(awaitOutcome(service->refreshState()).ok());
    EXPECT_EQ(*settings.referralLink(), QStringLiteral("https://varnhold.test/r/first"));
    // The link already in settings stays, while the service's own link is the one the local
    // service returned.
    EXPECT_NE(service->referralLink(), QStringLiteral("https://varnhold.test/r/first"));
}

struct OriginalIPCase
{
    const char *name;
    NEVPNStatus status;
    std::optional<QString> storedOriginal;
    std::optional<QString> expectedOriginal;
    // How many times the gateway list must be refetched during the whole case.
    int gatewayFetches;
};

class OriginalIPRule : public StateServiceTest, public testing::WithParamInterface<OriginalIPCase> {};

TEST_P(OriginalIPRule, KeepsTheAddressWithoutTunnelAndRefetchesGatewaysOnAChange)
{
    const auto &param = GetParam();
    settings.setOriginalIPAddress(param.storedOriginal);
    vpnStatus.report(param.status);
    make();
    EXPECT_TRUE(awaitOutcome(service->refreshState()).ok());
    EXPECT_EQ(settings.originalIPAddress(), param.expectedOriginal);
    EXPECT_EQ(gateway.fetches, param.gatewayFetches);

    // The tab-navigation refresh follows the same rule.
    EXPECT_TRUE(awaitOutcome(service->refreshMyIPThrottledForTabNavigation()).ok());
    EXPECT_EQ(ipRequests(), 1);
    EXPECT_EQ(settings.originalIPAddress(), param.expectedOriginal);
    EXPECT_EQ(gateway.fetches, param.gatewayFetches);
}

// The address is stored only while disconnected or connecting; a new or changed address brings one
// gateway refetch and an unchanged one none; connected keeps the stored value and disconnecting
// stores nothing.
INSTANTIATE_TEST_SUITE_P(Account, OriginalIPRule, testing::Values(
    OriginalIPCase{"newAddress", NEVPNStatus::disconnected, std::nullopt, QStringLiteral("198.51.100.23"), 1},
    OriginalIPCase{"changedWhileConnecting", NEVPNStatus::connecting, QStringLiteral("203.0.113.1"),
                   QStringLiteral("198.51.100.23"), 1},
    OriginalIPCase{"unchanged", NEVPNStatus::disconnected, QStringLiteral("198.51.100.23"),
                   QStringLiteral("198.51.100.23"), 0},
    OriginalIPCase{"connected", NEVPNStatus::connected, QStringLiteral("203.0.113.1"), QStringLiteral("203.0.113.1"), 0},
    OriginalIPCase{"disconnecting", NEVPNStatus::disconnecting, std::nullopt, std::nullopt, 0}),
    [](const auto &info) { return std::string(info.param.name); });

struct ThrottleCase
{
    const char *name;
    std::chrono::milliseconds secondCallAfter;
    bool signedOutFirst;
    int expectedFetches;
};

class TabNavigationThrottle : public StateServiceTest, public testing::WithParamInterface<ThrottleCase> {};

TEST_P(TabNavigationThrottle, AdmitsOneCallPerTenSecondsCountingSignedOutCalls)
{
    const auto &param = GetParam();
    make();
    // The first call is signed in or signed out; the second is always signed in. A signed-out call
    // sends nothing but still starts the window: 9.9 s later the second call is refused and 10 s
    // later it is admitted.
    auth.authorized = !param.signedOutFirst;
    EXPECT_TRUE(awaitOutcome(service->refreshMyIPThrottledForTabNavigation()).ok());
    auth.authorized = true;
    clock.advance(param.secondCallAfter);
    EXPECT_TRUE(awaitOutcome(service->refreshMyIPThrottledForTabNavigation()).ok());
    EXPECT_EQ(ipRequests(), param.expectedFetches);
}

INSTANTIATE_TEST_SUITE_P(Account, TabNavigationThrottle, testing::Values(
    ThrottleCase{"within", 9900ms, false, 1},
    ThrottleCase{"after", 10s, false, 2},
    ThrottleCase{"signedOutWithin", 9900ms, true, 0},
    ThrottleCase{"signedOutAfter", 10s, true, 1}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(StateServiceTest, TheLightweightUpdateRewritesAnExistingSnapshotOnly)
{
    make();
    // Without a stored snapshot, the lightweight update publishes the address but creates no
    // snapshot.
    EXPECT_TRUE(awaitOutcome(service->refreshMyIPThrottledForTabNavigation()).ok());
    EXPECT_EQ(service->currentIP(), QStringLiteral("198.51.100.23"));
    EXPECT_FALSE(settings.storedState());

    storeSnapshot(QStringLiteral("203.0.113.9"), true);
    // A new address from the local service, and a 10 s step, so the throttle admits the second
    // call.
    sim->state().insert(SimKnobs::publicIp, QStringLiteral("198.51.100.99"));
    clock.advance(10s);
    EXPECT_TRUE(awaitOutcome(service->refreshMyIPThrottledForTabNavigation()).ok());
    // Only lastIP and lastUpdateDate are rewritten; the two-factor flag stays as the snapshot had
    // it.
    EXPECT_EQ(settings.storedState()->lastIP, QStringLiteral("198.51.100.99"));
    EXPECT_EQ(settings.storedState()->lastUpdateDate, clock.now());
    EXPECT_TRUE(settings.storedState()->twoFactorEnabled);
}

TEST_F(StateServiceTest, ActivationRefreshesAfterOnePointFiveSeconds)
{
    make();
    auto outcome = std::make_shared<Outcome<void>>();
    auto running = detail::captureOutcome<void>(service->handleAppActivation(), outcome);
    // At 1499 ms only the activation delay's timer is armed and nothing has been sent; one more
    // millisecond starts the refresh.
    clock.advance(1499ms);
    EXPECT_EQ(clock.activeTimers(), 1) << "refreshed early";  // a request would hold its time-out too
    EXPECT_EQ(stateRequests(), 0);
    clock.advance(1ms);
    ASSERT_TRUE(waitUntil([&] { return outcome->finished; }));
    EXPECT_EQ(stateRequests(), 1);
}

TEST_F(StateServiceTest, SigningInRefreshesAndSigningOutClosesTheSocket)
{
    auth.authorized = false;
    make();
    auth.setAuthorized(false);  // a repeat: nothing
    EXPECT_EQ(socket.calls.count(QStringLiteral("disconnect")), 0);
    // Becoming signed in runs a refresh that connects the socket; signing out disconnects at once,
    // with no waiting.
    auth.setAuthorized(true);
    ASSERT_TRUE(waitUntil([&] { return socket.calls.count(QStringLiteral("connect")) == 1; }));
    EXPECT_EQ(stateRequests(), 1);
    auth.setAuthorized(false);
    EXPECT_EQ(socket.calls.count(QStringLiteral("disconnect")), 1);
}

TEST_F(StateServiceTest, TheProfileScreenFindsTheTwoSubjectsByName)
{
    storeSnapshot(QStringLiteral("203.0.113.9"), true);
    make();
    EXPECT_TRUE(awaitOutcome(service->refreshState()).ok());
    const QList<StateMember> members = service->storedMembers();
    QStringList names;
    for (const StateMember &member : members)
        names.append(member.name);
    // storedMembers lists exactly these six names in this order.
    EXPECT_EQ(names, (QStringList{QStringLiteral("isRefreshing"), QStringLiteral("lastMenuNavigationStateRefreshAt"),
                                  QStringLiteral("currentIPSubject"), QStringLiteral("referralLinkSubject"),
                                  QStringLiteral("twoFactorEnabledSubject"), QStringLiteral("isTestUserSubject")}));
    // Finds a member by a case-insensitive word in its name together with the value's type; it
    // returns an invalid QVariant when nothing matches, which fails the comparison.
    const auto find = [&](const QString &word, QMetaType::Type type) -> QVariant {
        for (const StateMember &member : members) {
            if (member.name.contains(word, Qt::CaseInsensitive) && member.value.metaType().id() == type)
                return member.value;
        }
        return {};
    };
    EXPECT_EQ(find(QStringLiteral("twoFactor"), QMetaType::Bool), QVariant(service->twoFactorEnabled()));
    EXPECT_EQ(find(QStringLiteral("referral"), QMetaType::QString), QVariant(service->referralLink()));
    EXPECT_FALSE(service->referralLink().isEmpty());
}
