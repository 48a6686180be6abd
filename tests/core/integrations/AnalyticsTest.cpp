/*
 * Tests the analytics and crash-report wrappers by reading what they forwarded to the in-memory
 * hosted clients, and checks the default update service. The hosted clients are process-wide
 * singletons, so tests reset them before use. A case table fixes each analytics event's name and
 * parameters.
 */
#include <QSignalSpy>
#include <gtest/gtest.h>
#include <stdexcept>
#include <system_error>

#include "core/analytics/AnalyticsService.h"
#include "core/analytics/CrashReportService.h"
#include "core/update/SparkleUpdateService.h"
#include "platform/hosted/HostedAnalytics.h"
#include "platform/hosted/HostedCrashReporter.h"
#include "tests/support/QtPrinters.h"

namespace {

TEST(AnalyticsEventTest, NamesAndParameters)
{
    // Each expected parameter map carries this platform value.
    const QString platform = QStringLiteral("macOS");
    struct Case
    {
        AnalyticsEvent event;
        QString name;
        QVariantMap parameters;
    };
    const Case cases[] = {
        {AnalyticsEvent::vpnConnected(QStringLiteral("Paris"), QStringLiteral("France")),
         QStringLiteral("vpn_connected"),
         {{QStringLiteral("server_name"), QStringLiteral("Paris")},
          {QStringLiteral("country"), QStringLiteral("France")},
          {QStringLiteral("platform"), platform}}},
        {AnalyticsEvent::vpnDisconnected(0), QStringLiteral("vpn_disconnected"),
         {{QStringLiteral("duration_seconds"), 0.0}, {QStringLiteral("platform"), platform}}},
        {AnalyticsEvent::vpnConnectionFailed(QStringLiteral("timed out")), QStringLiteral("vpn_connection_failed"),
         {{QStringLiteral("error"), QStringLiteral("timed out")}, {QStringLiteral("platform"), platform}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        EXPECT_EQ(c.event.name(), c.name);
        EXPECT_EQ(c.event.parameters(), c.parameters);
        // QVariant equality can match values of different numeric types, so this also checks that
        // duration_seconds keeps its type. For example, the 0 passed to vpnDisconnected must
        // arrive as the double 0.0. Cases without the key compare two invalid types.
        EXPECT_EQ(c.event.parameters().value(QStringLiteral("duration_seconds")).typeId(),
                  c.parameters.value(QStringLiteral("duration_seconds")).typeId());
    }
}

TEST(AnalyticsServiceTest, ForwardsToTheHostedClientAndClearsTheUserId)
{
    // Both singletons outlive any one test, so earlier tests' events, reports and ids are cleared
    // first.
    HostedAnalytics::shared().reset();
    HostedCrashReporter::shared().reset();
    AnalyticsService analytics;
    CrashReportService crashReports;

    analytics.logEvent(AnalyticsEvent::vpnDisconnected(12.5));
    // The value comes first and the property name second, as the check on "plan" below shows.
    analytics.setUserProperty(QStringLiteral("pro"), QStringLiteral("plan"));
    analytics.setUserId(QStringLiteral("u1"));
    crashReports.setUserId(QStringLiteral("u1"));
    ASSERT_EQ(HostedAnalytics::shared().events().size(), 1);
    EXPECT_EQ(HostedAnalytics::shared().events().first().name, QStringLiteral("vpn_disconnected"));
    EXPECT_EQ(HostedAnalytics::shared().userProperties().value(QStringLiteral("plan")), QStringLiteral("pro"));

    // Passing nullopt must clear the user id on both clients, not leave the earlier "u1".
    analytics.setUserId(std::nullopt);
    crashReports.setUserId(std::nullopt);
    EXPECT_FALSE(HostedAnalytics::shared().userId().has_value());
    EXPECT_FALSE(HostedCrashReporter::shared().userId().has_value());
}

TEST(CrashReportServiceTest, RecordsErrorsWithDomainCodeAndText)
{
    HostedCrashReporter::shared().reset();
    CrashReportService crashReports;
    // A runtime_error is reported under its type name with its what() text. A system_error built
    // from errc reports the "generic" category and ETIMEDOUT as its code.
    crashReports.recordError(std::runtime_error("disk full"));
    crashReports.recordError(std::system_error(std::make_error_code(std::errc::timed_out)));
    // The value comes before the key. Neither this nor log adds a report, so the count stays at
    // two.
    crashReports.setCustomValue(3, QStringLiteral("attempts"));
    crashReports.log(QStringLiteral("connecting"));

    const auto reports = HostedCrashReporter::shared().reports();
    ASSERT_EQ(reports.size(), 2);
    EXPECT_EQ(reports[0].domain, QStringLiteral("std::runtime_error"));
    EXPECT_EQ(reports[0].description, QStringLiteral("disk full"));
    EXPECT_EQ(reports[1].domain, QStringLiteral("generic"));
    EXPECT_EQ(reports[1].code, qint64(ETIMEDOUT));
    EXPECT_EQ(HostedCrashReporter::shared().customValues().value(QStringLiteral("attempts")), QVariant(3));
    EXPECT_EQ(HostedCrashReporter::shared().logLines(), QStringList{QStringLiteral("connecting")});
}

// The default updater starts with a 3600 interval, automatic checks off and empty info. Setters
// are kept as given, and the check and install calls neither change the info nor emit
// updateInfoChanged.
TEST(SparkleUpdateServiceTest, DefaultStoresSettingsAndAnnouncesNothing)
{
    SparkleUpdateService updater;
    QSignalSpy announced(&updater, &SparkleUpdateServiceProtocol::updateInfoChanged);
    EXPECT_EQ(updater.updateCheckInterval(), 3600);
    EXPECT_FALSE(updater.automaticallyChecksForUpdates());
    EXPECT_EQ(updater.updateInfo(), SparkleUpdateInfo{});

    updater.setUpdateCheckInterval(0.25);
    updater.setAutomaticallyChecksForUpdates(true);
    updater.checkForUpdates();
    updater.checkForUpdatesInBackground();
    updater.installUpdate();
    EXPECT_EQ(updater.updateCheckInterval(), 0.25);
    EXPECT_TRUE(updater.automaticallyChecksForUpdates());
    EXPECT_EQ(updater.updateInfo(), SparkleUpdateInfo{});
    EXPECT_EQ(announced.count(), 0);
}

} // namespace
