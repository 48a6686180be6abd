/*
 * Checks the secret-store contract against two stores with one parameterised suite, then tests the
 * in-memory store's own controls on their own. Each parameterised case builds its store in SetUp
 * through a factory. Every call is driven to its end by awaitOutcome before its result is checked,
 * so the steps run in sequence even though the store returns pending outcomes. The Secret Service
 * case is skipped unless an environment variable says the private keyring is running.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/secretstore/InMemorySecretStore.h"
#include "platform/secretstore/SecretStore.h"
#include "tests/support/Harness.h"

namespace {

// Every test uses this one service name; the separation test adds a second name to show items are
// keyed by service as well as by account.
const QString kService = QStringLiteral("com.varnhold.test");

// The value of a call that must succeed; a failure ends the test through gtest's exception report.
template <typename T>
T valueOf(Outcome<T> outcome)
{
    // ok() is false both for a call that failed and for one that never finished, so a hung call is
    // reported instead of reading an empty value.
    if (!outcome.ok())
        throw std::runtime_error("the secret-store call failed or did not end");
    return *outcome.value;
}

using StoreFactory = std::function<std::unique_ptr<SecretStoreProtocol>()>;

// One parameter of the suite: name becomes the test-name suffix, and make builds a fresh store for
// each test.
struct StoreCase
{
    const char *name;
    StoreFactory make;
    bool needsSecretService;
};

// The same round trip holds for the in-memory store and the desktop's Secret Service;
// the latter runs only inside the wrapper that starts a private, unlocked keyring.
class SecretStoreRoundTrip : public testing::TestWithParam<StoreCase>
{
protected:
    void SetUp() override
    {
        // The skip comes before make, so the Secret Service store is never built outside the
        // wrapper.
        if (GetParam().needsSecretService && qEnvironmentVariableIsEmpty("VARNHOLD_SECRET_SERVICE_TEST"))
            GTEST_SKIP() << "needs the private Secret Service of the secret_service_tests wrapper";
        store = GetParam().make();
    }

    std::unique_ptr<SecretStoreProtocol> store;
};

TEST_P(SecretStoreRoundTrip, WritesReadsReplacesAndRemoves)
{
    const QString account = QStringLiteral("round_trip");
    // Removing first clears anything an earlier run left under this account, so the first read
    // below starts from an absent item.
    ASSERT_TRUE(awaitOutcome(store->remove(kService, account)).ok());

    // A read of an absent item succeeds with an empty optional; an error would make valueOf throw.
    EXPECT_FALSE(valueOf(awaitOutcome(store->read(kService, account))));

    ASSERT_TRUE(awaitOutcome(store->write(kService, account, "first")).ok());
    // The second write replaces the first, and its value holds an embedded NUL and a non-ASCII
    // byte, so the store must keep raw bytes rather than text.
    ASSERT_TRUE(awaitOutcome(store->write(kService, account, QByteArray("sec\0ond \xff", 11))).ok());
    EXPECT_EQ(valueOf(awaitOutcome(store->read(kService, account))), QByteArray("sec\0ond \xff", 11));

    ASSERT_TRUE(awaitOutcome(store->remove(kService, account)).ok());
    EXPECT_FALSE(valueOf(awaitOutcome(store->read(kService, account))));
    // removing again is no error
    EXPECT_TRUE(awaitOutcome(store->remove(kService, account)).ok());
}

TEST_P(SecretStoreRoundTrip, KeepsAccountsAndServicesApart)
{
    const QString other = QStringLiteral("com.varnhold.other");
    ASSERT_TRUE(awaitOutcome(store->write(kService, QStringLiteral("a"), "one")).ok());
    ASSERT_TRUE(awaitOutcome(store->write(kService, QStringLiteral("b"), "two")).ok());
    ASSERT_TRUE(awaitOutcome(store->write(other, QStringLiteral("a"), "three")).ok());

    EXPECT_EQ(valueOf(awaitOutcome(store->read(kService, QStringLiteral("a")))), "one");
    EXPECT_EQ(valueOf(awaitOutcome(store->read(kService, QStringLiteral("b")))), "two");
    EXPECT_EQ(valueOf(awaitOutcome(store->read(other, QStringLiteral("a")))), "three");

    // All three items are removed so the shared keyring is left as it was found.
    for (const auto &[service, account] : {std::pair{kService, QStringLiteral("a")}, {kService, QStringLiteral("b")},
                                           {other, QStringLiteral("a")}})
        EXPECT_TRUE(awaitOutcome(store->remove(service, account)).ok());
}

TEST_P(SecretStoreRoundTrip, ReferenceResolvesToTheCurrentSecret)
{
    // Spaces, a slash and a colon in the account must survive the trip through a reference.
    const QString account = QStringLiteral("vpn password/with odd:chars");
    ASSERT_TRUE(awaitOutcome(store->write(kService, account, "hunter2")).ok());
    // The reference names the item, not its value: it must not contain the secret, and resolving
    // it later reads whatever is stored at that moment.
    const QString reference = valueOf(awaitOutcome(store->persistentReference(kService, account)));
    EXPECT_FALSE(reference.contains(QStringLiteral("hunter2")));

    EXPECT_EQ(valueOf(awaitOutcome(store->resolveReference(reference))), "hunter2");
    ASSERT_TRUE(awaitOutcome(store->write(kService, account, "changed")).ok());
    EXPECT_EQ(valueOf(awaitOutcome(store->resolveReference(reference))), "changed");

    ASSERT_TRUE(awaitOutcome(store->remove(kService, account)).ok());
    // Once the item is gone, resolving the same reference succeeds with an empty optional rather
    // than failing.
    EXPECT_FALSE(valueOf(awaitOutcome(store->resolveReference(reference))));
}

TEST_P(SecretStoreRoundTrip, NoReferenceForAMissingItemNorFromForeignText)
{
    // Asking for a reference to an account never written fails, and the error reports the Read
    // operation.
    const auto missing = awaitOutcome(store->persistentReference(kService, QStringLiteral("never_written")));
    ASSERT_TRUE(missing.finished);
    const auto error = missing.errorAs<SecretStoreError>();
    ASSERT_TRUE(error);
    EXPECT_EQ(error->operation(), SecretStoreError::Operation::Read);

    // None of these texts is a reference the store made; each must resolve successfully to an
    // empty optional, since valueOf throws on a failed call.
    for (const char *text : {"", "hunter2", "https://example.com/a/b", "secret-item:only-one", "secret-item:a.b.c", "secret-item:!!.YQ"}) {
        EXPECT_FALSE(valueOf(awaitOutcome(store->resolveReference(QString::fromLatin1(text))))) << text;
    }
}

// The last lambda names each instance after StoreCase::name, so test names end in InMemory or
// SecretService.
INSTANTIATE_TEST_SUITE_P(
    Stores, SecretStoreRoundTrip,
    testing::Values(StoreCase{"InMemory", [] { return std::make_unique<InMemorySecretStore>(); }, false},
                    StoreCase{"SecretService", [] { return std::make_unique<SecretStore>(5s); }, true}),
    [](const auto &info) { return std::string(info.param.name); });

// setFailure makes the named operation fail with the given code until it is cleared with nullopt;
// a failed write must leave the stored value untouched, and a failed remove must leave the item
// readable.
TEST(InMemorySecretStore, InjectedFailuresCarryTheirOperationAndCode)
{
    InMemorySecretStore store;
    store.setItem(kService, QStringLiteral("a"), "kept");
    store.setFailure(SecretStoreError::Operation::Write, -25299);
    store.setFailure(SecretStoreError::Operation::Remove, 7);

    const auto write = awaitOutcome(store.write(kService, QStringLiteral("a"), "lost"));
    ASSERT_TRUE(write.errorAs<SecretStoreError>());
    EXPECT_EQ(write.errorAs<SecretStoreError>()->code(), -25299);
    EXPECT_EQ(write.errorAs<SecretStoreError>()->operation(), SecretStoreError::Operation::Write);
    EXPECT_EQ(store.item(kService, QStringLiteral("a")), QByteArray("kept"));

    // Read was given no failure, so it still succeeds and returns the value that both failed calls
    // left in place.
    EXPECT_EQ(awaitOutcome(store.remove(kService, QStringLiteral("a"))).errorAs<SecretStoreError>()->code(), 7);
    EXPECT_EQ(valueOf(awaitOutcome(store.read(kService, QStringLiteral("a")))), "kept");

    store.setFailure(SecretStoreError::Operation::Write, std::nullopt);
    EXPECT_TRUE(awaitOutcome(store.write(kService, QStringLiteral("a"), "new")).ok());
}

TEST(InMemorySecretStore, HeldReadAnswersWithTheValueItTookAtItsStart)
{
    InMemorySecretStore store;
    store.setItem(kService, QStringLiteral("a"), "old");
    // holdReads keeps reads pending until releaseReads; captureOutcome fills outcome when the read
    // ends, so outcome->finished shows whether the read has answered yet.
    store.holdReads();
    auto outcome = std::make_shared<Outcome<std::optional<QByteArray>>>();
    auto running = detail::captureOutcome(store.read(kService, QStringLiteral("a")), outcome);
    pumpEvents();
    EXPECT_FALSE(outcome->finished);

    // Changing the item while the read is held shows the read had already taken its value: it
    // answers "old", and readCount shows only one read was made.
    store.setItem(kService, QStringLiteral("a"), "new");
    store.releaseReads();
    ASSERT_TRUE(waitUntil([&] { return outcome->finished; }));
    EXPECT_EQ(**outcome->value, "old");
    EXPECT_EQ(store.readCount(), 1);
}

} // namespace
