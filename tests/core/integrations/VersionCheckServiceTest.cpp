/*
 * Tests that the version check reads the latest-version record from a fake remote config and
 * compares it component by component with the running version.
 */
#include <gtest/gtest.h>

#include "core/remoteconfig/RemoteConfigKeys.h"
#include "core/update/VersionCheckService.h"
#include "FakeRemoteConfigService.h"
#include "tests/support/QtPrinters.h"

namespace {

TEST(VersionCheckServiceTest, ReadsTheRecordAndComparesWithTheRunningVersion)
{
    struct Case
    {
        const char *name;
        QString running;
        QString record; // the published text
        bool hasRecord;
        bool updateAvailable;
    };
    // 1.2 is older than 1.10 because 2 is less than 10, and 1.0 equals 1.0.0. A record that cannot
    // be decoded, including one whose size has the wrong kind, gives no record and so never
    // reports an update.
    const Case cases[] = {
        {"numeric order", QStringLiteral("1.2"), QStringLiteral(R"({"version":"1.10"})"), true, true},
        {"equal with a zero", QStringLiteral("1.0"), QStringLiteral(R"({"version":"1.0.0"})"), true, false},
        {"newer patch", QStringLiteral("1.0.0"), QStringLiteral(R"({"version":"1.0.1","size":5})"), true, true},
        {"no record", QStringLiteral("1.0"), QString(), false, false},
        {"unreadable record", QStringLiteral("1.0"), QStringLiteral(R"({"version":2})"), false, false},
        {"size of the wrong kind", QStringLiteral("1.0"), QStringLiteral(R"({"version":"2.0","size":"big"})"), false,
         false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FakeRemoteConfigService remoteConfig;
        remoteConfig.values.insert(RemoteConfigKeys::latestVersionInfo, c.record);
        // A new fake and service per case keep one case's record from leaking into the next.
        VersionCheckService service(remoteConfig, c.running);
        EXPECT_EQ(service.getLatestVersionInfo().has_value(), c.hasRecord);
        EXPECT_EQ(service.isUpdateAvailable(), c.updateAvailable);
    }
}

} // namespace
