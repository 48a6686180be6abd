#include <QNetworkInformation>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include "platform/pathmonitor/PathMonitor.h"
#include "tests/support/Harness.h"

// Without NetworkManager the path has no medium; without any backend it still counts as satisfied.
TEST(PathMonitor, ReadsSatisfiedWithoutAMediumUnlessNetworkManagerNamesOne)
{
    PathMonitor monitor;
    monitor.start();
    const NWPath path = monitor.currentPath();
    const QNetworkInformation *information = QNetworkInformation::instance();
    if (!information) {
        EXPECT_TRUE(path.isSatisfied);
        EXPECT_TRUE(path.interfaceTypes.isEmpty());
        return;
    }
    EXPECT_EQ(path.isSatisfied, information->reachability() != QNetworkInformation::Reachability::Disconnected);
    if (information->backendName().compare(QLatin1String("networkmanager"), Qt::CaseInsensitive) != 0) {
        EXPECT_TRUE(path.interfaceTypes.isEmpty());
    }
}

// A monitor made while the backend is put off reads the path as satisfied with no medium; once the
// backend loads it reads what any other monitor reads, and reports it when that differs.
TEST(PathMonitor, ADeferredMonitorReadsTheBackendOnceItLoads)
{
    PathMonitor::deferBackend();
    PathMonitor deferred;
    deferred.start();
    QSignalSpy updates(&deferred, &PathMonitorProtocol::pathUpdated);
    const NWPath assumed{.isSatisfied = true};
    EXPECT_EQ(deferred.currentPath(), assumed);

    PathMonitor::loadBackend();
    const PathMonitor loaded;
    EXPECT_EQ(deferred.currentPath(), loaded.currentPath());
    EXPECT_EQ(updates.count(), loaded.currentPath() == assumed ? 0 : 1);
    PathMonitor::loadBackend();  // a second load changes nothing
    EXPECT_EQ(deferred.currentPath(), loaded.currentPath());
}
