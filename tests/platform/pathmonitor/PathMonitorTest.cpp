/*
 * Compares PathMonitor's current path with what QNetworkInformation reports. With no backend
 * loaded, the path is satisfied and has no interface types. Otherwise it is satisfied unless the
 * reachability is Disconnected, and only a NetworkManager backend can name interface types.
 */
#include <QNetworkInformation>
#include <gtest/gtest.h>

#include "platform/pathmonitor/PathMonitor.h"
#include "tests/support/Harness.h"

// Without NetworkManager the path has no medium; without any backend it still counts as satisfied.
TEST(PathMonitor, ReadsSatisfiedWithoutAMediumUnlessNetworkManagerNamesOne)
{
    PathMonitor monitor;
    // The monitor is started before its path is read.
    monitor.start();
    const NWPath path = monitor.currentPath();
    // This is null when Qt has no network-information backend loaded.
    const QNetworkInformation *information = QNetworkInformation::instance();
    if (!information) {
        EXPECT_TRUE(path.isSatisfied);
        EXPECT_TRUE(path.interfaceTypes.isEmpty());
        return;
    }
    EXPECT_EQ(path.isSatisfied, information->reachability() != QNetworkInformation::Reachability::Disconnected);
    // The backend name is compared without regard to case. With a NetworkManager backend,
    // interface types are allowed but not required.
    if (information->backendName().compare(QLatin1String("networkmanager"), Qt::CaseInsensitive) != 0) {
        EXPECT_TRUE(path.interfaceTypes.isEmpty());
    }
}
