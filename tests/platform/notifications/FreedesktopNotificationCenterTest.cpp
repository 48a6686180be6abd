/*
 * Checks that FreedesktopNotificationCenter reports authorisation by whether
 * org.freedesktop.Notifications answers on a private bus. Before a FakeNotificationServer is
 * registered, it reports denied and refuses the request; once the fake is registered, it reports
 * authorised and grants it. A bus that cannot be reached also means denied.
 */
#include <gtest/gtest.h>

#include "platform/notifications/UserNotificationCenter.h"
#include "PrivateSessionBus.h"
#include "tests/support/Harness.h"

namespace {

TEST(FreedesktopNotificationCenterTest, AuthorizedExactlyWhenAServiceAnswers)
{
    PrivateBus bus;
    if (!bus.isUp())
        GTEST_SKIP() << "dbus-daemon is not installed";

    // The client connects before any server exists, so its first questions find no service.
    FreedesktopNotificationCenter center(bus.connect(QStringLiteral("client")));
    EXPECT_EQ(*awaitOutcome(center.authorizationStatus()).value, FreedesktopNotificationCenter::kDenied);
    EXPECT_EQ(*awaitOutcome(center.requestAuthorization(7)).value, false);

    // The server uses a second connection of its own, as a separate desktop process would.
    QDBusConnection serverBus = bus.connect(QStringLiteral("server"));
    FakeNotificationServer server;
    ASSERT_TRUE(serveNotifications(serverBus, server));
    EXPECT_EQ(*awaitOutcome(center.authorizationStatus()).value, FreedesktopNotificationCenter::kAuthorized);
    EXPECT_EQ(*awaitOutcome(center.requestAuthorization(7)).value, true);
}

TEST(FreedesktopNotificationCenterTest, NoBusMeansDenied)
{
    // Connecting to a socket path that does not exist fails, yet the center still answers, with
    // denied.
    FreedesktopNotificationCenter center(
        QDBusConnection::connectToBus(QStringLiteral("unix:path=/nonexistent/bus"), QStringLiteral("nobus")));
    EXPECT_EQ(*awaitOutcome(center.authorizationStatus()).value, FreedesktopNotificationCenter::kDenied);
    QDBusConnection::disconnectFromBus(QStringLiteral("nobus"));
}

} // namespace
