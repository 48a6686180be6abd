/*
 * Checks that NotificationPermissionService follows the notification service on a private bus.
 * With no server, the check says denied, the stored flag is switched off, and turning
 * notifications on is refused. Once a FakeNotificationServer is registered and the application
 * reports it became active, the flag comes back on, the check says authorised and turning on
 * succeeds.
 */
#include <gtest/gtest.h>

#include "core/notifications/NotificationPermissionService.h"
#include "platform/appevents/ApplicationEvents.h"
#include "platform/notifications/UserNotificationCenter.h"
#include "PrivateSessionBus.h"
#include "tests/support/Harness.h"
#include "tests/support/SettingsFile.h"

namespace {

// The permission flag follows whether the desktop's notification service is there.
TEST(NotificationPermissionOverBusTest, FlagFollowsTheNotificationServiceOnTheBus)
{
    PrivateBus bus;
    if (!bus.isUp())
        GTEST_SKIP() << "dbus-daemon is not installed";

    FreedesktopNotificationCenter center(bus.connect(QStringLiteral("client")));
    SettingsFile settings;
    // The flag starts enabled so the test can see the service switch it off.
    settings.store().setIsNotificationsEnabled(true);
    ApplicationEvents events;
    NotificationPermissionService service(center, settings.store(), events);

    EXPECT_EQ(*awaitOutcome(service.checkNotificationsStatus()).value, NotificationAuthorizationStatus::denied);
    // The flag is cleared some time after the denial, hence the wait.
    ASSERT_TRUE(waitUntil([&] { return !settings.store().isNotificationsEnabled(); }));
    // Turning notifications on is refused while no service answers.
    EXPECT_FALSE(*awaitOutcome(service.handleNotificationsToggle(true)).value);

    QDBusConnection serverBus = bus.connect(QStringLiteral("server"));
    FakeNotificationServer server;
    ASSERT_TRUE(serveNotifications(serverBus, server));
    // The test relies on didBecomeActive to make the service look at the bus again after the
    // server appears.
    emit events.didBecomeActive();
    ASSERT_TRUE(waitUntil([&] { return settings.store().isNotificationsEnabled(); }));
    EXPECT_TRUE(service.notificationStatus());
    EXPECT_EQ(*awaitOutcome(service.checkNotificationsStatus()).value, NotificationAuthorizationStatus::authorized);
    EXPECT_TRUE(*awaitOutcome(service.handleNotificationsToggle(true)).value);
}

} // namespace
