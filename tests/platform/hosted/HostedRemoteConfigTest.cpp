/*
 * Tests the hosted remote configuration against the local simulated service: fetching and
 * activating values, reading them back from the cache file on the next start, honouring a minimum
 * fetch interval, falling back from remote to default to empty values, and keeping active values
 * when a fetch fails. Every config takes its options from the fixture, which points it at the
 * simulator's remote-config path, a cache under a temporary home and a clock the test moves by
 * hand. Values are published by writing them into the simulator's state before a fetch.
 */
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

#include "platform/hosted/HostedRemoteConfig.h"
#include "tests/support/Harness.h"
#include "tests/support/SimFixture.h"

namespace {

class HostedRemoteConfigTest : public SimFixture
{
protected:
    HostedRemoteConfig::Options options()
    {
        HostedRemoteConfig::Options options;
        // Resolving an absolute path replaces the gateway URL's path, so the endpoint is
        // /remote-config on the simulator's host.
        options.endpoint = sim->gatewayUrl(0).resolved(QUrl(QStringLiteral("/remote-config")));
        options.cacheFile = home.file(QStringLiteral("RemoteConfig/activated.json"));
        // A short timeout bounds how long the never-answering case waits.
        options.timeout = 300ms;
        options.ssl = trustingTestCa();
        // The lambda reads the fixture's now on every call, so moving now between fetches moves
        // the config's clock without real waiting.
        options.now = [this] { return now; };
        return options;
    }

    void publish(const QVariantMap &values) { sim->state().insert(QStringLiteral("remoteConfig.values"), values); }

    TempHome home;
    QDateTime now = QDateTime(QDate(2026, 1, 1), QTime(12, 0), Qt::UTC);
};

TEST_F(HostedRemoteConfigTest, FetchActivatesAndKeepsValuesForTheNextStart)
{
    publish({{QStringLiteral("greeting"), QStringLiteral("hello")}, {QStringLiteral("count"), QStringLiteral("7")}});
    {
        HostedRemoteConfig config(options());
        const auto outcome = awaitOutcome(config.fetchAndActivate());
        ASSERT_TRUE(outcome.ok());
        EXPECT_EQ(*outcome.value, RemoteConfigFetchStatus::FetchedFromRemote);
        EXPECT_EQ(config.value(QStringLiteral("greeting")).stringValue(), QStringLiteral("hello"));
        // The published text "7" reads as the number 7.
        EXPECT_EQ(config.value(QStringLiteral("count")).numberValue(), 7.0);
    }
    // The first config is gone at the block's end; a new one built on the same cache file answers
    // without any fetch.
    HostedRemoteConfig restarted(options());
    EXPECT_EQ(restarted.value(QStringLiteral("greeting")).stringValue(), QStringLiteral("hello"));
}

TEST_F(HostedRemoteConfigTest, MinimumIntervalAnswersFromWhatWasFetched)
{
    HostedRemoteConfig config(options());
    config.setSettings({.minimumFetchInterval = 10});
    ASSERT_TRUE(awaitOutcome(config.fetchAndActivate()).ok());
    publish({{QStringLiteral("greeting"), QStringLiteral("changed")}});

    // The interval counts seconds on the injected clock: 9 seconds after the first fetch is within
    // 10, so the answer comes from fetched data; 2 more make 11, past it.
    now = now.addSecs(9);
    auto second = awaitOutcome(config.fetchAndActivate());
    ASSERT_TRUE(second.ok());
    EXPECT_EQ(*second.value, RemoteConfigFetchStatus::UsingPreFetchedData);
    // Only the first fetch reached the service.
    EXPECT_EQ(sim->requests(QStringLiteral("/remote-config")).size(), 1);

    now = now.addSecs(2);
    auto third = awaitOutcome(config.fetchAndActivate());
    ASSERT_TRUE(third.ok());
    EXPECT_EQ(*third.value, RemoteConfigFetchStatus::FetchedFromRemote);
    EXPECT_EQ(config.value(QStringLiteral("greeting")).stringValue(), QStringLiteral("changed"));
}

TEST_F(HostedRemoteConfigTest, RemoteValueThenDefaultThenEmpty)
{
    publish({{QStringLiteral("remote"), QStringLiteral("r")}});
    HostedRemoteConfig config(options());
    config.setDefaults({{QStringLiteral("remote"), QStringLiteral("d1")}, {QStringLiteral("local"), QStringLiteral("d2")}});
    // Before any fetch, the defaults answer.
    EXPECT_EQ(config.value(QStringLiteral("remote")).stringValue(), QStringLiteral("d1"));
    ASSERT_TRUE(awaitOutcome(config.fetchAndActivate()).ok());
    EXPECT_EQ(config.value(QStringLiteral("remote")).stringValue(), QStringLiteral("r"));
    // A key the service does not publish falls back to its default.
    EXPECT_EQ(config.value(QStringLiteral("local")).stringValue(), QStringLiteral("d2"));
    const HostedRemoteConfigValue missing = config.value(QStringLiteral("missing"));
    // A key absent everywhere gives a value whose views are empty, false and 0.
    EXPECT_EQ(missing.stringValue(), QString());
    EXPECT_FALSE(missing.boolValue());
    EXPECT_EQ(missing.numberValue(), 0.0);
}

TEST_F(HostedRemoteConfigTest, FailedFetchThrowsAndKeepsActiveValues)
{
    struct Case
    {
        const char *name;
        FaultPlan fault;
    };
    const Case cases[] = {
        {"never answers", {.action = FaultPlan::Action::NeverAnswer}},
        {"server error", {.status = 500}},
        {"not JSON", {.body = QByteArray("<html>maintenance</html>")}},
        {"JSON array", {.body = QByteArray("[1,2]")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Faults are cleared and values published anew for each case, so every case starts with a
        // good first fetch.
        sim->clearFaults();
        publish({{QStringLiteral("greeting"), QStringLiteral("hello")}});
        HostedRemoteConfig config(options());
        // now keeps growing across cases because the fixture and its clock are shared by the whole
        // loop.
        now = now.addDays(1);
        ASSERT_TRUE(awaitOutcome(config.fetchAndActivate()).ok());
        sim->setFault(QStringLiteral("/remote-config"), c.fault);
        now = now.addDays(1);
        const auto outcome = awaitOutcome(config.fetchAndActivate());
        // The failure must carry the fetch-error type while the values the first fetch activated
        // stay in force.
        EXPECT_TRUE(outcome.errorAs<RemoteConfigFetchError>().has_value());
        EXPECT_EQ(config.value(QStringLiteral("greeting")).stringValue(), QStringLiteral("hello"));
    }
}

TEST(HostedRemoteConfigValueTest, Views)
{
    struct Case
    {
        QString text;
        bool boolean;
        double number;
    };
    // Booleans accept true, yes in any case, 1 and on; numbers come only from numerals, so "2.5"
    // and "-3" read as numbers but not as true.
    const Case cases[] = {
        {QStringLiteral("true"), true, 0}, {QStringLiteral("YES"), true, 0}, {QStringLiteral("1"), true, 1},
        {QStringLiteral("on"), true, 0},   {QStringLiteral("false"), false, 0}, {QStringLiteral("2.5"), false, 2.5},
        {QStringLiteral("-3"), false, -3}, {QStringLiteral("abc"), false, 0}, {QString(), false, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        // Built straight from text, without a config.
        const HostedRemoteConfigValue value(c.text);
        EXPECT_EQ(value.boolValue(), c.boolean);
        EXPECT_EQ(value.numberValue(), c.number);
    }
}

} // namespace
