/*
 * Tests the remote config service over a hosted client that talks to the simulated server and
 * caches activated values in a temporary file. The fixture injects the client's idea of now. Tests
 * therefore move time by changing now instead of waiting, and that decides whether a fetch reaches
 * the server or is answered within the minimum interval. The cases cover defaults on first launch,
 * the fetched signal, JSON decoding into a small record, number and boolean views, and values that
 * survive to the next start through the cache.
 */
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include "core/links/BundleInformation.h"
#include "core/remoteconfig/RemoteConfigClientOptions.h"
#include "core/remoteconfig/RemoteConfigKeys.h"
#include "core/remoteconfig/RemoteConfigService.h"
#include "platform/hosted/HostedRemoteConfig.h"
#include "tests/support/Harness.h"
#include "tests/support/SimFixture.h"

namespace {

// A record with one required and one optional member.
struct Release
{
    QString version;
    std::optional<qint64> size;
    // version is read as a required string and size as an optional integer. The cases below show
    // that a version of the wrong kind yields no record at all.
    static Release fromJson(const JsonReader &reader)
    {
        return {reader.string("version"), reader.optionalInteger("size")};
    }
};

class RemoteConfigServiceTest : public SimFixture
{
protected:
    void SetUp() override
    {
        SimFixture::SetUp();
        HostedRemoteConfig::Options options;
        // The endpoint is resolved onto the first simulated gateway, and 300 ms bounds each fetch.
        options.endpoint = sim->gatewayUrl(0).resolved(QUrl(QStringLiteral("/remote-config")));
        options.cacheFile = home.file(QStringLiteral("activated.json"));
        options.timeout = 300ms;
        options.ssl = trustingTestCa();
        // The lambda reads the member at each call, so reassigning now in a test moves the
        // client's clock.
        options.now = [this] { return now; };
        hosted = std::make_unique<HostedRemoteConfig>(options);
        // 2.3.1 is passed as the running version, and the first test reads it back as the
        // force-update default.
        service = std::make_unique<RemoteConfigService>(*hosted, QStringLiteral("2.3.1"));
    }

    void publish(const QString &key, const QString &value)
    {
        // Replaces the whole published map with this one key, so keys published earlier vanish on
        // the next fetch.
        sim->state().insert(QStringLiteral("remoteConfig.values"), QVariantMap{{key, value}});
    }

    TempHome home;
    QDateTime now = QDateTime(QDate(2026, 1, 1), QTime(12, 0), Qt::UTC);
    std::unique_ptr<HostedRemoteConfig> hosted;
    std::unique_ptr<RemoteConfigService> service;
};

TEST_F(RemoteConfigServiceTest, FirstLaunchReadsTheRegisteredDefaultOnly)
{
    EXPECT_EQ(service->getString(RemoteConfigKeys::forceUpdateVersion), QStringLiteral("2.3.1"));
    EXPECT_FALSE(service->getJSON<Release>(RemoteConfigKeys::latestVersionInfo).has_value());
    // A 5-second step stays inside this minimum fetch interval and a 60-second step leaves it, as
    // the next tests rely on.
    EXPECT_EQ(hosted->settings().minimumFetchInterval, 10);
}

TEST_F(RemoteConfigServiceTest, EverySuccessfulFetchSendsTrueOnceAndAFailureSendsNothing)
{
    QSignalSpy fetched(service.get(), &RemoteConfigServiceProtocol::configFetched);
    ASSERT_TRUE(awaitOutcome(service->fetchAndActivate()).ok());
    // Within the minimum interval the client answers from what it has: still a success.
    now = now.addSecs(5);
    ASSERT_TRUE(awaitOutcome(service->fetchAndActivate()).ok());
    EXPECT_EQ(fetched.count(), 2);
    // Only one request reached the server, even though both calls succeeded and both sent the
    // signal.
    EXPECT_EQ(sim->requests(QStringLiteral("/remote-config")).size(), 1);

    sim->setFault(QStringLiteral("/remote-config"), {.status = 503});
    now = now.addSecs(60);
    // A 503 after the interval has passed makes the fetch fail with a typed error and send no
    // signal.
    EXPECT_TRUE(awaitOutcome(service->fetchAndActivate()).errorAs<RemoteConfigFetchError>().has_value());
    EXPECT_EQ(fetched.count(), 2);
}

TEST_F(RemoteConfigServiceTest, GetJSONDecodesOrGivesNothing)
{
    struct Case
    {
        const char *name;
        QString text;
        std::optional<QString> version;
    };
    const Case cases[] = {
        {"declared members", QStringLiteral(R"({"version":"1.4.2","size":12})"), QStringLiteral("1.4.2")},
        {"extra members ignored", QStringLiteral(R"({"version":"1.4.2","channel":"beta"})"), QStringLiteral("1.4.2")},
        {"empty object", QStringLiteral("{}"), std::nullopt},
        {"wrong kind", QStringLiteral(R"({"version":1})"), std::nullopt},
        {"not JSON", QStringLiteral("1.4.2"), std::nullopt},
        {"empty text", QString(), std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        publish(QStringLiteral("record"), c.text);
        // Each case steps 60 seconds so the fetch goes to the server and picks up the newly
        // published text.
        now = now.addSecs(60);
        ASSERT_TRUE(awaitOutcome(service->fetchAndActivate()).ok());
        const auto record = service->getJSON<Release>(QStringLiteral("record"));
        // Only the version is compared, and a failed decode gives nullopt on both sides.
        EXPECT_EQ(record ? std::optional(record->version) : std::nullopt, c.version);
    }
}

TEST_F(RemoteConfigServiceTest, NumberAndBooleanViews)
{
    sim->state().insert(QStringLiteral("remoteConfig.values"),
                        QVariantMap{{QStringLiteral("n"), QStringLiteral("42.9")},
                                    {QStringLiteral("huge"), QStringLiteral("1e300")},
                                    {QStringLiteral("flag"), QStringLiteral("true")}});
    ASSERT_TRUE(awaitOutcome(service->fetchAndActivate()).ok());
    // 42.9 truncates to 42 as an int. 1e300 only has to come out positive, and a missing key reads
    // as false and 0.
    EXPECT_EQ(service->getInt(QStringLiteral("n")), 42);
    EXPECT_EQ(service->getDouble(QStringLiteral("n")), 42.9);
    EXPECT_GT(service->getInt(QStringLiteral("huge")), 0);
    EXPECT_TRUE(service->getBool(QStringLiteral("flag")));
    EXPECT_FALSE(service->getBool(QStringLiteral("missing")));
    EXPECT_EQ(service->getInt(QStringLiteral("missing")), 0);
}

TEST_F(RemoteConfigServiceTest, RunConfigurationPointsTheClientAtTheServiceAndTheCacheFolder)
{
    publish(QStringLiteral("greeting"), QStringLiteral("hello"));
    const BundleInformation bundle(QJsonObject{
        {QStringLiteral("REMOTE_CONFIG_URL"), sim->gatewayUrl(0).resolved(QUrl(QStringLiteral("/remote-config"))).toString()},
        {QStringLiteral("TRUSTED_CA_FILE"), sim->caCertificatePath()}});
    // The cache path is built under the given folder as RemoteConfig/activated.json.
    const auto options = remoteConfigClientOptions(bundle, home.file(QStringLiteral("cache")));
    EXPECT_EQ(options.cacheFile, home.file(QStringLiteral("cache/RemoteConfig/activated.json")));
    {
        // The scope destroys the first client before the next one reads the same cache file.
        HostedRemoteConfig client(options);
        ASSERT_TRUE(awaitOutcome(client.fetchAndActivate()).ok());
    }
    // the next start reads what was activated before any fetch
    HostedRemoteConfig nextStart(options);
    EXPECT_EQ(RemoteConfigService(nextStart, QStringLiteral("2.3.1")).getString(QStringLiteral("greeting")),
              QStringLiteral("hello"));
}

} // namespace
