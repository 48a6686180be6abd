/*
 * Tests TokenRefreshScheduler, which reads the access token through KeyChainStorage and looks at
 * its refresh_at claim. It then either refreshes at once through TokenRefresherProtocol or arms a
 * timer on its ManualClock. FakeTokenRefresher counts refreshes and can keep one pending until
 * release. The tests cover firing at the exact second, replacing an earlier timer, immediate
 * refresh when due, no duplicate refresh while one is running, re-arming long waits, doing nothing
 * when signed out or given unreadable claims, and cancellation.
 */
#include <gtest/gtest.h>

#include "core/tokens/KeyChainStorage.h"
#include "core/tokens/TokenRefreshScheduler.h"
#include "platform/secretstore/InMemorySecretStore.h"
#include "tests/support/Harness.h"
#include "tests/support/ManualClock.h"
#include "TokenFixtures.h"

#include <qcorosignal.h>

namespace {

// The auth service as the scheduler sees it: a signed-in flag and a refresh that may be held.
class FakeTokenRefresher final : public QObject, public TokenRefresherProtocol
{
    Q_OBJECT
public:
    bool isAuthorized() const override { return authorized; }
    // While held, the refresh stays suspended until released is emitted, which lets a test keep a
    // refresh in progress.
    QCoro::Task<> refreshToken() override
    {
        ++refreshes;
        if (held)
            co_await qCoro(this, &FakeTokenRefresher::released);
    }
    // held is cleared before emitting so refreshes started later do not wait.
    void release()
    {
        held = false;
        emit released();
    }

    bool authorized = true;
    bool held = false;
    int refreshes = 0;

signals:
    void released();
};

class TokenRefreshSchedulerTest : public testing::Test
{
protected:
    double now() const { return clock.now().toMSecsSinceEpoch() / 1000.0; }

    // exp is two hours out and refresh_at is the given offset, which may be negative. clearCache
    // makes the scheduler read the new item instead of a cached token.
    void storeTokenRefreshingIn(double seconds)
    {
        store.setItem(KeyChainStorage::service, "access_token",
                      makeToken(claims(now() + 7200, now() + seconds)).toUtf8());
        store.setItem(KeyChainStorage::service, "refresh_token", "refresh");
        keyChain.clearCache();
    }

    // Returns true only when the check refreshed at once. A failed check counts as false after the
    // EXPECT records it.
    bool check()
    {
        const auto outcome = awaitOutcome(scheduler.checkAndScheduleRefreshIfNeeded());
        EXPECT_TRUE(outcome.ok());
        return outcome.value.value_or(false);
    }

    ManualClock clock;
    // the keychain's retry waits run on a clock of their own, moved by hand where needed
    ManualClock keychainClock;
    InMemorySecretStore store;
    KeyChainStorage keyChain{store, keychainClock};
    FakeTokenRefresher auth;
    // Declared last so auth, keyChain and clock exist before the scheduler that takes them.
    TokenRefreshScheduler scheduler{auth, keyChain, clock};
};

// A refresh_at 1800 s out must not fire at 1799 s, must fire at 1800 s, and must leave no timer
// armed afterwards.
TEST_F(TokenRefreshSchedulerTest, ArmsOneTimerForRefreshAtAndRefreshesWhenItFires)
{
    storeTokenRefreshingIn(30 * 60);
    EXPECT_FALSE(check());
    EXPECT_EQ(clock.activeTimers(), 1);
    clock.advance(1799s);
    EXPECT_EQ(auth.refreshes, 0);
    clock.advance(1s);
    ASSERT_TRUE(waitUntil([&] { return auth.refreshes == 1; }));
    EXPECT_EQ(clock.activeTimers(), 0);
}

// The 10-minute timer replaces the 30-minute one, so advancing to the 40-minute mark still gives
// one refresh.
TEST_F(TokenRefreshSchedulerTest, ASecondCheckReplacesTheTimer)
{
    storeTokenRefreshingIn(30 * 60);
    check();
    storeTokenRefreshingIn(10 * 60);
    check();
    EXPECT_EQ(clock.activeTimers(), 1);
    clock.advance(10min);
    ASSERT_TRUE(waitUntil([&] { return auth.refreshes == 1; }));
    clock.advance(30min);
    pumpEvents();
    EXPECT_EQ(auth.refreshes, 1);
}

// Offsets of 0 and -3600 s both count as due: each check refreshes at once and arms no timer.
TEST_F(TokenRefreshSchedulerTest, RefreshesAtOnceWhenDue)
{
    for (const double due : {0.0, -3600.0}) {
        storeTokenRefreshingIn(due);
        EXPECT_TRUE(check()) << due;
    }
    EXPECT_EQ(auth.refreshes, 2);
    EXPECT_EQ(clock.activeTimers(), 0);
}

// The first check's refresh is held. The second check sees it running and returns true without
// starting another. After release the flag clears, so the third check refreshes again.
TEST_F(TokenRefreshSchedulerTest, ConcurrentDueChecksRefreshOnce)
{
    storeTokenRefreshingIn(-1);
    auth.held = true;
    auto first = std::make_shared<Outcome<bool>>();
    auto running = detail::captureOutcome(scheduler.checkAndScheduleRefreshIfNeeded(), first);
    ASSERT_TRUE(waitUntil([&] { return auth.refreshes == 1; }));

    EXPECT_TRUE(check()); // returns at once, the refresh is already running
    EXPECT_EQ(auth.refreshes, 1);
    auth.release();
    ASSERT_TRUE(waitUntil([&] { return first->finished; }));
    EXPECT_TRUE(*first->value);

    EXPECT_TRUE(check()); // the flag is free again
    EXPECT_EQ(auth.refreshes, 2);
}

// A 40-day wait is not armed as one timer: at day 39 a timer is still pending with no refresh, and
// the refresh comes at day 40.
TEST_F(TokenRefreshSchedulerTest, WaitsLongerThanOneTimerHoldsAreReArmed)
{
    storeTokenRefreshingIn(40.0 * 24 * 3600);
    check();
    clock.advance(std::chrono::hours(39 * 24));
    pumpEvents();
    EXPECT_EQ(auth.refreshes, 0);
    EXPECT_EQ(clock.activeTimers(), 1);
    clock.advance(std::chrono::hours(24));
    ASSERT_TRUE(waitUntil([&] { return auth.refreshes == 1; }));
}

// Four cases do nothing: signed out, an access token that does not parse, a store read failure,
// and missing tokens.
TEST_F(TokenRefreshSchedulerTest, NothingHappensWithoutAUserATokenOrReadableClaims)
{
    storeTokenRefreshingIn(-1);
    auth.authorized = false;
    EXPECT_FALSE(check());
    auth.authorized = true;

    store.setItem(KeyChainStorage::service, "access_token", "not-a-token");
    keyChain.clearCache();
    EXPECT_FALSE(check());

    store.setFailure(SecretStoreError::Operation::Read, 1);
    EXPECT_FALSE(check());
    store.setFailure(SecretStoreError::Operation::Read, std::nullopt);

    store.setItem(KeyChainStorage::service, "access_token", "");
    awaitOutcome(store.remove(KeyChainStorage::service, "refresh_token"));
    keyChain.clearCache();
    auto outcome = std::make_shared<Outcome<bool>>();
    auto running = detail::captureOutcome(scheduler.checkAndScheduleRefreshIfNeeded(), outcome);
    // With no refresh token the keychain retries, so its own clock must pass 300 ms before the
    // check can finish.
    keychainClock.advance(300ms);
    ASSERT_TRUE(waitUntil([&] { return outcome->finished; }));
    EXPECT_FALSE(*outcome->value);

    EXPECT_EQ(auth.refreshes, 0);
    EXPECT_EQ(clock.activeTimers(), 0);
}

// Cancelling with nothing armed is harmless. After cancelling, passing the 60 s refresh_at fires
// nothing.
TEST_F(TokenRefreshSchedulerTest, CancelStopsTheArmedTimer)
{
    scheduler.cancelScheduledRefresh(); // nothing armed: nothing to do
    storeTokenRefreshingIn(60);
    check();
    scheduler.cancelScheduledRefresh();
    EXPECT_EQ(clock.activeTimers(), 0);
    clock.advance(2min);
    pumpEvents();
    EXPECT_EQ(auth.refreshes, 0);
}

} // namespace

#include "TokenRefreshSchedulerTest.moc"
