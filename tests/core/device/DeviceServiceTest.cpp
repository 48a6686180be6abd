/*
 * Covers device identity and the User-Agent text. The first group tests the prefix rewriting of
 * stored identifiers, the model and language tokens, and the formatted agent. The second tests
 * `DeviceService` over an in-memory secret store reached through `KeyChainStorage`. The store
 * counts writes and can hold or fail reads and writes. That lets the tests check that an
 * identifier is created and saved once, an older stored form is rewritten once, concurrent callers
 * wait for the first save, and a failing store yields an empty identifier.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QSysInfo>
#include <QTemporaryDir>

#include "core/container/AppContext.h"
#include "core/container/ContainerClock.h"
#include "core/device/DeviceService.h"
#include "core/device/UserAgent.h"
#include "core/links/BundleInformation.h"
#include "core/tokens/KeyChainStorage.h"
#include "platform/secretstore/InMemorySecretStore.h"
#include "tests/support/Harness.h"

namespace {

struct TextCase
{
    const char *name;
    const char *input;
    const char *expected;
};

class NormalizeStoredDeviceID : public testing::TestWithParam<TextCase> {};

TEST_P(NormalizeStoredDeviceID, PutsTheDesktopPrefixInPlace)
{
    EXPECT_EQ(DeviceService::normalizeStoredDeviceID(QString::fromUtf8(GetParam().input)),
              QString::fromUtf8(GetParam().expected));
}

// "IOS-" is replaced by "MAC-" and a bare value gains "MAC-". A value that is only a prefix is
// left alone, only the leading prefix is rewritten, and the prefix match is case-sensitive.
INSTANTIATE_TEST_SUITE_P(Device, NormalizeStoredDeviceID, testing::Values(
    TextCase{"mobilePrefix", "IOS-1234", "MAC-1234"},
    TextCase{"desktopPrefix", "MAC-1234", "MAC-1234"},
    TextCase{"bare", "1234", "MAC-1234"},
    TextCase{"onlyDesktopPrefix", "MAC-", "MAC-"},
    TextCase{"onlyMobilePrefix", "IOS-", "IOS-"},
    TextCase{"onePrefixRemoved", "IOS-MAC-1", "MAC-MAC-1"},
    TextCase{"caseMatters", "mac-1", "MAC-mac-1"}),
    [](const auto &info) { return std::string(info.param.name); });

struct ModelCase
{
    const char *name;
    // `nullopt` models a product-name file that could not be read, as opposed to one that is
    // empty.
    std::optional<QByteArray> productName;
    const char *expected;
};
class ModelToken : public testing::TestWithParam<ModelCase> {};

TEST_P(ModelToken, IsTheProductNameSafeForAHeader)
{
    EXPECT_EQ(userAgentModelToken(GetParam().productName), QString::fromUtf8(GetParam().expected));
}

// Empty, blank and "Unknown" names fall back to "Mac". Trailing line breaks are trimmed, and
// parentheses, semicolons, tabs and control bytes are dropped while non-ASCII letters are kept.
// The literal is split after \x01 so that the following "3" is not read as part of the hex escape.
INSTANTIATE_TEST_SUITE_P(Device, ModelToken, testing::Values(
    ModelCase{"unreadable", std::nullopt, "Mac"},
    ModelCase{"empty", QByteArray(""), "Mac"},
    ModelCase{"blankLine", QByteArray("  \n"), "Mac"},
    ModelCase{"unknown", QByteArray("Unknown\n"), "Mac"},
    ModelCase{"longName", QByteArray("ThinkPad X1 Carbon Gen 9\n"), "ThinkPad X1 Carbon Gen 9"},
    ModelCase{"headerBreakers", QByteArray("Box (v2); rev\t\x01""3\r\n"), "Box v2 rev3"},
    ModelCase{"unicode", QByteArray("Ünit 7"), "Ünit 7"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(UserAgent, LanguageTokenIsTheFirstLanguageWithoutItsRegion)
{
    // The token is the first listed language up to its first hyphen; an empty list and the "C"
    // locale both give "en".
    EXPECT_EQ(userAgentLanguageToken({"pt-BR", "en-US"}), "pt");
    EXPECT_EQ(userAgentLanguageToken({"zh-Hant-TW"}), "zh");
    EXPECT_EQ(userAgentLanguageToken({"ar"}), "ar");
    EXPECT_EQ(userAgentLanguageToken({}), "en");
    EXPECT_EQ(userAgentLanguageToken({"C"}), "en");
}

TEST(UserAgent, VersionWordsFollowTheBuild)
{
    const auto agent = [](QJsonObject bundle) {
        return formatUserAgent(BundleInformation(std::move(bundle)), "Model", "debian 12", "en");
    };
    // A build number gives the long "version: … build number: …" form. A missing or empty build
    // gives the short form, and a missing version falls back to "1.0".
    EXPECT_EQ(agent({{"CFBundleShortVersionString", "2.3.1"}, {"CFBundleVersion", "45"}}),
              "Varnhold-macOS/version: 2.3.1. build number: 45 (Model; debian 12; en)");
    EXPECT_EQ(agent({{"CFBundleShortVersionString", "2.3.1"}}), "Varnhold-macOS/2.3.1 (Model; debian 12; en)");
    EXPECT_EQ(agent({{"CFBundleShortVersionString", "2.3.1"}, {"CFBundleVersion", ""}}),
              "Varnhold-macOS/2.3.1 (Model; debian 12; en)");
    EXPECT_EQ(agent({}), "Varnhold-macOS/1.0 (Model; debian 12; en)");
}

class DeviceServiceTest : public testing::Test
{
protected:
    QString storedID() const
    {
        // An absent item reads as an empty string.
        return QString::fromUtf8(store.item(KeyChainStorage::service, "device_id").value_or(QByteArray()));
    }

    InMemorySecretStore store;
    KeyChainStorage keychain{store};
};

TEST_F(DeviceServiceTest, ConstructionCreatesOneIdentifierThatIsKept)
{
    DeviceService service(keychain);
    const auto id = awaitOutcome(service.getDeviceID());
    ASSERT_TRUE(id.ok());
    // The pattern requires the "MAC-" prefix followed by an uppercase hexadecimal UUID in
    // 8-4-4-4-12 groups.
    EXPECT_TRUE(QRegularExpression(QStringLiteral(
                    "^MAC-[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$"))
                    .match(*id.value)
                    .hasMatch())
        << id.value->toStdString();
    EXPECT_EQ(storedID(), *id.value);

    // A second service over the same keychain reads the saved identifier back; a write count of 1
    // shows it saved nothing new.
    DeviceService nextRun(keychain);
    EXPECT_EQ(*awaitOutcome(nextRun.getDeviceID()).value, *id.value);
    EXPECT_EQ(store.writeCount(), 1);
}

TEST_F(DeviceServiceTest, AnOlderStoredFormIsRewrittenOnceAndAPlainOneIsLeft)
{
    // The stored value uses the older prefix. Construction rewrites it once, and a later service
    // finds the normalised form and writes nothing.
    store.setItem(KeyChainStorage::service, "device_id", "IOS-1234");
    DeviceService service(keychain);
    EXPECT_EQ(*awaitOutcome(service.getDeviceID()).value, "MAC-1234");
    EXPECT_EQ(storedID(), "MAC-1234");
    EXPECT_EQ(store.writeCount(), 1);

    DeviceService again(keychain);
    EXPECT_EQ(*awaitOutcome(again.getDeviceID()).value, "MAC-1234");
    EXPECT_EQ(store.writeCount(), 1);
}

TEST_F(DeviceServiceTest, ACallerDuringTheFirstSaveGetsTheNewIdentifier)
{
    // Holding reads stalls construction's save, so the get and the second save below are both
    // issued while the first save is still running.
    store.holdReads();
    DeviceService service(keychain);
    auto early = std::make_shared<Outcome<QString>>();
    auto running = detail::captureOutcome(service.getDeviceID(), early);
    auto second = std::make_shared<Outcome<void>>();
    auto saving = detail::captureOutcome(service.saveDeviceID(), second);
    pumpEvents();
    EXPECT_FALSE(second->finished) << "a second save waits for the first";
    store.releaseReads();

    ASSERT_TRUE(waitUntil([&] { return early->finished && second->finished; }));
    // The early caller receives the identifier that was saved, not an empty one. A single write
    // shows the second save did not store another identifier.
    EXPECT_TRUE(early->value->startsWith("MAC-"));
    EXPECT_EQ(*early->value, storedID());
    EXPECT_EQ(store.writeCount(), 1);
}

TEST_F(DeviceServiceTest, ACallerWaitingForTheSaveEndsWithContainerGoneOnceTheContainerWent)
{
    // a container's service, whose callers (a request's adaptation) outlive it
    store.holdReads();
    auto container = std::make_unique<AppContext>();
    // The service waits on a clock tied to the container's lifetime owner, so destroying the
    // container can end the pending `getDeviceID`.
    ContainerClock clock(Clock::system(), container->lifetimeOwner());
    auto service = std::make_unique<DeviceService>(keychain, DeviceService::defaultProductNamePath, clock);
    auto waiting = std::make_shared<Outcome<QString>>();
    auto running = detail::captureOutcome(service->getDeviceID(), waiting);
    pumpEvents();
    container.reset();
    service.reset();

    ASSERT_TRUE(waitUntil([&] { return waiting->finished; }));
    EXPECT_TRUE(waiting->errorAs<ContainerGone>()) << "the caller would go on with an empty identifier";
    // the save the service left ends on its own
    store.releaseReads();
    // Lets the released read finish after the service has gone.
    pumpEvents();
}

TEST_F(DeviceServiceTest, AFailingKeychainGivesAnEmptyIdentifierEveryTime)
{
    // The first read and the next two writes fail. Construction's single attempt consumes one
    // write failure, and `getDeviceID` does not save again, so both calls return an empty
    // identifier.
    store.setFailure(SecretStoreError::Operation::Read, 1);
    store.setFailure(SecretStoreError::Operation::Write, 2);
    DeviceService service(keychain);
    for (int i = 0; i < 2; ++i) {
        const auto id = awaitOutcome(service.getDeviceID());
        ASSERT_TRUE(id.ok());
        EXPECT_EQ(*id.value, QString());
    }
    EXPECT_EQ(store.writeCount(), 1); // construction tried once

    // `nullopt` clears the remaining write failure, so the explicit save succeeds and the
    // identifier gets its prefix.
    store.setFailure(SecretStoreError::Operation::Write, std::nullopt);
    ASSERT_TRUE(awaitOutcome(service.saveDeviceID()).ok());
    EXPECT_TRUE((*awaitOutcome(service.getDeviceID()).value).startsWith("MAC-"));
}

TEST_F(DeviceServiceTest, ClearingForgetsTheIdentifierUntilTheNextSave)
{
    DeviceService service(keychain);
    const QString first = *awaitOutcome(service.getDeviceID()).value;
    // Clearing removes both the stored item and the cached identifier. The next get returns empty
    // rather than creating one, until `saveDeviceID` makes a new, different identifier.
    ASSERT_TRUE(awaitOutcome(service.clearDeviceID()).ok());
    EXPECT_FALSE(store.item(KeyChainStorage::service, "device_id"));
    EXPECT_EQ(*awaitOutcome(service.getDeviceID()).value, QString());

    ASSERT_TRUE(awaitOutcome(service.saveDeviceID()).ok());
    const QString second = *awaitOutcome(service.getDeviceID()).value;
    EXPECT_TRUE(second.startsWith("MAC-"));
    EXPECT_NE(second, first);
}

TEST_F(DeviceServiceTest, UserAgentComesFromThisMachine)
{
    QTemporaryDir dir;
    QFile product(dir.filePath("product_name"));
    ASSERT_TRUE(product.open(QIODevice::WriteOnly));
    // The product file is written to a temporary directory and passed by path, so the test does
    // not depend on the machine's own product name. Cleaning turns it into "Workstation Tower 5".
    product.write("Workstation (Tower); 5\n");
    product.close();

    const QString agent = DeviceService(keychain, product.fileName()).getDeviceModel();
    EXPECT_TRUE(agent.startsWith(QStringLiteral("Varnhold-macOS/version: ") + QStringLiteral(VARNHOLD_VERSION)))
        << agent.toStdString();
    EXPECT_TRUE(agent.endsWith(QStringLiteral(" (Workstation Tower 5; ") + QSysInfo::productType() + ' '
                               + QSysInfo::productVersion() + "; "
                               + userAgentLanguageToken(QLocale::system().uiLanguages()) + ')'))
        << agent.toStdString();
    // A path that does not exist gives the "Mac" fallback as the model token.
    EXPECT_TRUE(DeviceService(keychain, dir.filePath("absent")).getDeviceModel().contains(" (Mac; "));
}

} // namespace
