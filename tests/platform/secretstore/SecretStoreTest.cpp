#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "Harness.h"
#include "secretstore/InMemorySecretStore.h"
#include "secretstore/SecretStore.h"

namespace {

const QString kService = QStringLiteral("com.varnhold.test");

using StoreFactory = std::function<std::unique_ptr<SecretStoreProtocol>()>;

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
        if (GetParam().needsSecretService && qEnvironmentVariableIsEmpty("VARNHOLD_SECRET_SERVICE_TEST"))
            GTEST_SKIP() << "needs the private Secret Service of the secret_service_tests wrapper";
        store = GetParam().make();
    }

    std::unique_ptr<SecretStoreProtocol> store;
};

TEST_P(SecretStoreRoundTrip, WritesReadsReplacesAndRemoves)
{
    const QString account = QStringLiteral("round_trip");
    ASSERT_TRUE(awaitOutcome(store->remove(kService, account)).ok());

    const auto missing = awaitOutcome(store->read(kService, account));
    ASSERT_TRUE(missing.ok());
    EXPECT_FALSE(*missing.value);

    ASSERT_TRUE(awaitOutcome(store->write(kService, account, "first")).ok());
    ASSERT_TRUE(awaitOutcome(store->write(kService, account, QByteArray("sec\0ond \xff", 11))).ok());
    const auto stored = awaitOutcome(store->read(kService, account));
    ASSERT_TRUE(stored.ok());
    EXPECT_EQ(*stored.value, QByteArray("sec\0ond \xff", 11));

    ASSERT_TRUE(awaitOutcome(store->remove(kService, account)).ok());
    EXPECT_FALSE(*awaitOutcome(store->read(kService, account)).value);
    // removing again is no error
    EXPECT_TRUE(awaitOutcome(store->remove(kService, account)).ok());
}

TEST_P(SecretStoreRoundTrip, KeepsAccountsAndServicesApart)
{
    const QString other = QStringLiteral("com.varnhold.other");
    ASSERT_TRUE(awaitOutcome(store->write(kService, QStringLiteral("a"), "one")).ok());
    ASSERT_TRUE(awaitOutcome(store->write(kService, QStringLiteral("b"), "two")).ok());
    ASSERT_TRUE(awaitOutcome(store->write(other, QStringLiteral("a"), "three")).ok());

    EXPECT_EQ(*awaitOutcome(store->read(kService, QStringLiteral("a"))).value, "one");
    EXPECT_EQ(*awaitOutcome(store->read(kService, QStringLiteral("b"))).value, "two");
    EXPECT_EQ(*awaitOutcome(store->read(other, QStringLiteral("a"))).value, "three");

    for (const auto &[service, account] : {std::pair{kService, QStringLiteral("a")}, {kService, QStringLiteral("b")},
                                           {other, QStringLiteral("a")}})
        EXPECT_TRUE(awaitOutcome(store->remove(service, account)).ok());
}

TEST_P(SecretStoreRoundTrip, ReferenceResolvesToTheCurrentSecret)
{
    const QString account = QStringLiteral("vpn password/with odd:chars");
    ASSERT_TRUE(awaitOutcome(store->write(kService, account, "hunter2")).ok());
    const auto reference = awaitOutcome(store->persistentReference(kService, account));
    ASSERT_TRUE(reference.ok());
    EXPECT_FALSE(reference.value->contains(QStringLiteral("hunter2")));

    EXPECT_EQ(*awaitOutcome(store->resolveReference(*reference.value)).value, "hunter2");
    ASSERT_TRUE(awaitOutcome(store->write(kService, account, "changed")).ok());
    EXPECT_EQ(*awaitOutcome(store->resolveReference(*reference.value)).value, "changed");

    ASSERT_TRUE(awaitOutcome(store->remove(kService, account)).ok());
    const auto gone = awaitOutcome(store->resolveReference(*reference.value));
    ASSERT_TRUE(gone.ok());
    EXPECT_FALSE(*gone.value);
}

TEST_P(SecretStoreRoundTrip, NoReferenceForAMissingItemNorFromForeignText)
{
    const auto missing = awaitOutcome(store->persistentReference(kService, QStringLiteral("never_written")));
    ASSERT_TRUE(missing.finished);
    const auto error = missing.errorAs<SecretStoreError>();
    ASSERT_TRUE(error);
    EXPECT_EQ(error->operation(), SecretStoreError::Operation::Read);

    for (const char *text : {"", "hunter2", "https://example.com/a/b", "secret-item:only-one", "secret-item:a.b.c", "secret-item:!!.YQ"}) {
        const auto resolved = awaitOutcome(store->resolveReference(QString::fromLatin1(text)));
        ASSERT_TRUE(resolved.ok()) << text;
        EXPECT_FALSE(*resolved.value) << text;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Stores, SecretStoreRoundTrip,
    testing::Values(StoreCase{"InMemory", [] { return std::make_unique<InMemorySecretStore>(); }, false},
                    StoreCase{"SecretService", [] { return std::make_unique<SecretStore>(5s); }, true}),
    [](const auto &info) { return std::string(info.param.name); });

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

    EXPECT_EQ(awaitOutcome(store.remove(kService, QStringLiteral("a"))).errorAs<SecretStoreError>()->code(), 7);
    EXPECT_EQ(*awaitOutcome(store.read(kService, QStringLiteral("a"))).value, "kept");

    store.setFailure(SecretStoreError::Operation::Write, std::nullopt);
    EXPECT_TRUE(awaitOutcome(store.write(kService, QStringLiteral("a"), "new")).ok());
}

TEST(InMemorySecretStore, HeldReadAnswersWithTheValueItTookAtItsStart)
{
    InMemorySecretStore store;
    store.setItem(kService, QStringLiteral("a"), "old");
    store.holdReads();
    auto outcome = std::make_shared<Outcome<std::optional<QByteArray>>>();
    auto running = detail::captureOutcome(store.read(kService, QStringLiteral("a")), outcome);
    pumpEvents();
    EXPECT_FALSE(outcome->finished);

    store.setItem(kService, QStringLiteral("a"), "new");
    store.releaseReads();
    ASSERT_TRUE(waitUntil([&] { return outcome->finished; }));
    EXPECT_EQ(**outcome->value, "old");
    EXPECT_EQ(store.readCount(), 1);
}

} // namespace
