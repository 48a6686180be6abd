/*
 * Tests KeyChainStorage over an InMemorySecretStore, which lets a test seed items, count reads,
 * hold reads pending and inject failures. A ManualClock drives the waits between read retries. The
 * tests check which accounts a token save writes and what it logs, that an earlier email is kept,
 * the retry schedule for missing tokens, read and write caching, held reads overtaken by a write
 * or delete, the mapping of store failures to KeychainError, and data that is not UTF-8. All items
 * live under kService with account names such as "access_token".
 */
#include <gtest/gtest.h>

#include "core/model/KeychainError.h"
#include "core/tokens/KeyChainStorage.h"
#include "platform/secretstore/InMemorySecretStore.h"
#include "tests/support/Harness.h"
#include "tests/support/ManualClock.h"
#include "TokenFixtures.h"

namespace {

// Items must be seeded and inspected under this service name, or the storage will not see them.
const QString kService = QStringLiteral("com.varnhold.keychain");

class KeyChainStorageTest : public testing::Test
{
protected:
    // Unlike awaitOutcome, this starts the task and returns at once. pumpEvents runs the task
    // until its first suspension, so the test can move the clock and poll finished on the shared
    // outcome.
    template <typename T>
    std::shared_ptr<Outcome<T>> start(QCoro::Task<T> task)
    {
        auto outcome = std::make_shared<Outcome<T>>();
        m_running.push_back(detail::captureOutcome<T>(std::move(task), outcome));
        pumpEvents();
        return outcome;
    }

    InMemorySecretStore store;
    ManualClock clock;
    KeyChainStorage storage{store, clock};
    TokenLogLines log;

private:
    // Keeps the started wrapper tasks owned by the fixture for the whole test, while they are
    // still suspended.
    std::vector<QCoro::Task<>> m_running;
};

// The recovery token is never written. The log shows the first 20 characters of the access token,
// "access-token-of-some", followed by "...", while the 7-character refresh token appears whole.
// clearCache forces the read back to come from the store.
TEST_F(KeyChainStorageTest, TokensRoundTripWithoutTheRecoveryToken)
{
    const TokenDataModel model{"access-token-of-some-length", "refresh", "recovery", "me@example.com"};
    ASSERT_TRUE(awaitOutcome(storage.saveTokenDataModel(model)).ok());

    EXPECT_EQ(store.item(kService, "access_token"), QByteArray("access-token-of-some-length"));
    EXPECT_EQ(store.item(kService, "refresh_token"), QByteArray("refresh"));
    EXPECT_EQ(store.item(kService, "email"), QByteArray("me@example.com"));
    EXPECT_FALSE(store.item(kService, "recovery_token"));
    EXPECT_EQ(log.count(QStringLiteral("💾 [KeyChainStorage] Tokens added to Keychain\n"
                                       "   - accessToken: access-token-of-some...\n"
                                       "   - refreshToken: refresh")),
              1);

    storage.clearCache();
    const auto read = awaitOutcome(storage.getTokenDataModel());
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(*read.value, (TokenDataModel{"access-token-of-some-length", "refresh", std::nullopt, "me@example.com"}));
}

// A save whose email is empty leaves the stored email item alone instead of deleting it.
TEST_F(KeyChainStorageTest, SavingWithoutEmailKeepsTheEarlierEmail)
{
    ASSERT_TRUE(awaitOutcome(storage.saveTokenDataModel({"a1", "r1", std::nullopt, "old@example.com"})).ok());
    ASSERT_TRUE(awaitOutcome(storage.saveTokenDataModel({"a2", "r2", std::nullopt, std::nullopt})).ok());
    storage.clearCache();
    const auto read = awaitOutcome(storage.getTokenDataModel());
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(*read.value, (TokenDataModel{"a2", "r2", std::nullopt, "old@example.com"}));
}

// Only the access token exists, so the refresh token is retried: attempts at 0, 100 and 300 ms,
// then the call gives up with an empty value. That is 1 access read plus 3 refresh reads, giving
// the count of 4, and exactly one warning.
TEST_F(KeyChainStorageTest, MissingTokensAreReadThreeTimesOverThreeHundredMilliseconds)
{
    store.setItem(kService, "access_token", "only-access");
    const auto outcome = start(storage.getTokenDataModel());
    EXPECT_FALSE(outcome->finished);
    clock.advance(99ms);
    EXPECT_FALSE(outcome->finished);
    clock.advance(1ms + 199ms);
    EXPECT_FALSE(outcome->finished);
    clock.advance(1ms);
    ASSERT_TRUE(outcome->finished);
    ASSERT_TRUE(outcome->ok());
    EXPECT_FALSE(*outcome->value);
    // the access token is cached after its first read; the refresh token is asked for each time
    EXPECT_EQ(store.readCount(), 4);
    EXPECT_EQ(log.count(QStringLiteral("⚠️ [KeyChainStorage] Tokens missing in Keychain")), 1);
}

// The refresh token appears after the first attempt and is picked up by the retry at 100 ms, so no
// warning is logged.
TEST_F(KeyChainStorageTest, ATokenThatAppearsDuringTheRetriesIsFound)
{
    store.setItem(kService, "access_token", "a");
    const auto outcome = start(storage.getTokenDataModel());
    store.setItem(kService, "refresh_token", "r");
    clock.advance(100ms);
    ASSERT_TRUE(outcome->ok());
    EXPECT_EQ(**outcome->value, (TokenDataModel{"a", "r", std::nullopt, std::nullopt}));
    EXPECT_EQ(log.count(QStringLiteral("⚠️ [KeyChainStorage] Tokens missing in Keychain")), 0);
}

// The second get is served from the cache. The save refreshes the cache without a read. Only
// clearCache sends the next get back to the store.
TEST_F(KeyChainStorageTest, ReadsAreCachedAndWritesUpdateTheCache)
{
    store.setItem(kService, "device_id", "MAC-1");
    EXPECT_EQ(*awaitOutcome(storage.getDeviceID()).value, QStringLiteral("MAC-1"));
    EXPECT_EQ(*awaitOutcome(storage.getDeviceID()).value, QStringLiteral("MAC-1"));
    EXPECT_EQ(store.readCount(), 1);

    ASSERT_TRUE(awaitOutcome(storage.saveDeviceID("MAC-2")).ok());
    EXPECT_EQ(*awaitOutcome(storage.getDeviceID()).value, QStringLiteral("MAC-2"));
    EXPECT_EQ(store.readCount(), 1);

    storage.clearCache();
    EXPECT_EQ(*awaitOutcome(storage.getDeviceID()).value, QStringLiteral("MAC-2"));
    EXPECT_EQ(store.readCount(), 2);
}

// holdReads keeps the first read pending while the save completes. When that read is released it
// carries "MAC-old", which must not replace the newer cached value.
TEST_F(KeyChainStorageTest, AReadOvertakenByAWriteCachesNoStaleValue)
{
    store.setItem(kService, "device_id", "MAC-old");
    store.holdReads();
    const auto racing = start(storage.getDeviceID());
    ASSERT_TRUE(awaitOutcome(storage.saveDeviceID("MAC-new")).ok());
    store.releaseReads();
    ASSERT_TRUE(waitUntil([&] { return racing->finished; }));

    const auto after = awaitOutcome(storage.getDeviceID());
    ASSERT_TRUE(after.ok());
    EXPECT_EQ(*after.value, QStringLiteral("MAC-new"));
}

// The same race with a delete: the released read's old password must not bring the deleted value
// back into the cache.
TEST_F(KeyChainStorageTest, AReadOvertakenByADeleteCachesNothing)
{
    store.setItem(kService, "vpn_password", "secret");
    store.holdReads();
    const auto racing = start(storage.getVPNPassword());
    ASSERT_TRUE(awaitOutcome(storage.deleteVPNPassword()).ok());
    store.releaseReads();
    ASSERT_TRUE(waitUntil([&] { return racing->finished; }));

    const auto after = awaitOutcome(storage.getVPNPassword());
    ASSERT_TRUE(after.ok());
    EXPECT_FALSE(*after.value);
}

// A delete with nothing stored logs nothing. Deleting tokens removes the access, refresh and email
// items and also empties the cache. The device ID item stays in the store, so the next read of it
// costs one store read.
TEST_F(KeyChainStorageTest, DeletingTokensEmptiesTheWholeCacheAndReportsOnlyWhatWasThere)
{
    ASSERT_TRUE(awaitOutcome(storage.deleteTokenDataModel()).ok());
    EXPECT_TRUE(log.lines().isEmpty());

    ASSERT_TRUE(awaitOutcome(storage.saveTokenDataModel({"a", "r", std::nullopt, "e@example.com"})).ok());
    ASSERT_TRUE(awaitOutcome(storage.saveDeviceID("MAC-1")).ok());
    ASSERT_TRUE(awaitOutcome(storage.deleteTokenDataModel()).ok());
    EXPECT_EQ(log.count(QStringLiteral("🗑️ [KeyChainStorage] Tokens deleted from Keychain")), 1);
    for (const char *account : {"access_token", "refresh_token", "email"})
        EXPECT_FALSE(store.item(kService, account)) << account;

    const int reads = store.readCount();
    EXPECT_EQ(*awaitOutcome(storage.getDeviceID()).value, QStringLiteral("MAC-1"));
    EXPECT_EQ(store.readCount(), reads + 1); // the device ID comes from the store again
}

// The value saved is a reference that the secret store itself turns back into the password.
TEST_F(KeyChainStorageTest, VPNPasswordReferenceResolvesThroughTheSecretStore)
{
    const auto reference = awaitOutcome(storage.saveVPNPassword("p@ss"));
    ASSERT_TRUE(reference.ok());
    EXPECT_EQ(*awaitOutcome(store.resolveReference(*reference.value)).value, QByteArray("p@ss"));
}

// failing selects the store operation that fails. call adapts each storage method to a Task<>.
// expected holds the error kind and the store's code.
struct FailureCase
{
    const char *name;
    SecretStoreError::Operation failing;
    std::function<QCoro::Task<>(KeyChainStorage &)> call;
    KeychainError expected;
};
class KeyChainStorageFailures : public testing::TestWithParam<FailureCase> {};

// Both tokens are seeded so the read cases get their tokens from the store on the first attempt
// and meet the injected failure there.
TEST_P(KeyChainStorageFailures, StoreFailuresBecomeKeychainErrors)
{
    InMemorySecretStore store;
    ManualClock clock;
    KeyChainStorage storage(store, clock);
    store.setItem(kService, "access_token", "a");
    store.setItem(kService, "refresh_token", "r");
    // Whatever code the store fails with must come back unchanged inside the KeychainError.
    store.setFailure(GetParam().failing, -25308);
    const auto outcome = awaitOutcome(GetParam().call(storage));
    ASSERT_TRUE(outcome.finished);
    const auto error = outcome.errorAs<KeychainError>();
    ASSERT_TRUE(error);
    EXPECT_EQ(*error, GetParam().expected);
}

using Op = SecretStoreError::Operation;
// The "reference" case shows that saving the VPN password also reads from the store: a Read
// failure there surfaces as readError.
INSTANTIATE_TEST_SUITE_P(KeyChainStorage, KeyChainStorageFailures, testing::Values(
    FailureCase{"save", Op::Write, [](KeyChainStorage &s) { return s.saveDeviceID("x"); },
                KeychainError(KeychainError::saveError, -25308)},
    FailureCase{"saveTokens", Op::Write, [](KeyChainStorage &s) { return s.saveTokenDataModel({"a", "r"}); },
                KeychainError(KeychainError::saveError, -25308)},
    FailureCase{"read", Op::Read, [](KeyChainStorage &s) -> QCoro::Task<> { co_await s.getTokenDataModel(); },
                KeychainError(KeychainError::readError, -25308)},
    FailureCase{"delete", Op::Remove, [](KeyChainStorage &s) { return s.deleteTokenDataModel(); },
                KeychainError(KeychainError::deleteError, -25308)},
    FailureCase{"reference", Op::Read, [](KeyChainStorage &s) -> QCoro::Task<> { co_await s.saveVPNPassword("p"); },
                KeychainError(KeychainError::readError, -25308)}),
    [](const auto &info) { return std::string(info.param.name); });

// Bytes that are not valid UTF-8 give dataError with no store code.
TEST_F(KeyChainStorageTest, AnItemThatIsNotUtf8IsADataError)
{
    store.setItem(kService, "device_id", QByteArray("\xc3\x28", 2));
    EXPECT_EQ(awaitOutcome(storage.getDeviceID()).errorAs<KeychainError>(), KeychainError(KeychainError::dataError));
}

} // namespace
