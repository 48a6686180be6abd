/*
 * Tests how the notification permission service turns the centre's raw status into a stored flag
 * and a sent signal. It runs against the fake centre, a settings file and application events. Each
 * service is built from the same three fixture objects, so the centre and settings state set
 * before creation carries over. The cases cover the raw-to-status mapping, the refresh on creation
 * and on each activation, the toggle's request or read paths, and a failing permission request.
 */
#include <QSignalSpy>
#include <gtest/gtest.h>

#include "core/notifications/NotificationPermissionService.h"
#include "FakeUserNotificationCenter.h"
#include "platform/appevents/ApplicationEvents.h"
#include "tests/support/Harness.h"
#include "tests/support/SettingsFile.h"

namespace {

using Status = NotificationAuthorizationStatus;

class NotificationPermissionServiceTest : public testing::Test
{
protected:
    // Each call builds a new service over the fixture's own centre, store and events, so values a
    // test set on them beforehand are what the service sees.
    std::unique_ptr<NotificationPermissionService> makeService()
    {
        return std::make_unique<NotificationPermissionService>(center, settings.store(), events);
    }

    FakeUserNotificationCenter center;
    SettingsFile settings;
    ApplicationEvents events;
};

TEST(NotificationAuthorizationStatusTest, MapsTheSystemStatus)
{
    // Only 1 maps to denied and 2 to 4 map to authorized. 0 and any value outside the table, above
    // or below, fall back to notDetermined.
    const std::pair<int, Status> cases[] = {
        {0, Status::notDetermined}, {1, Status::denied},         {2, Status::authorized}, {3, Status::authorized},
        {4, Status::authorized},    {5, Status::notDetermined}, {-1, Status::notDetermined},
    };
    for (const auto &[raw, status] : cases) {
        SCOPED_TRACE(raw);
        EXPECT_EQ(NotificationPermissionService::authorizationStatus(raw), status);
    }
}

TEST_F(NotificationPermissionServiceTest, StoresAndSendsWhetherTheMappedStatusIsAuthorized)
{
    // Raw 9 lies past the mapped values, so like 0 it reads as not authorized.
    const std::pair<int, bool> cases[] = {{0, false}, {1, false}, {2, true}, {3, true}, {4, true}, {9, false}};
    const auto service = makeService();
    for (const auto &[raw, enabled] : cases) {
        SCOPED_TRACE(raw);
        // Seeding the opposite value makes each case prove the refresh wrote the store rather than
        // leaving it as it was.
        settings.store().setIsNotificationsEnabled(!enabled);
        center.status = raw;
        // A new spy per case counts only this refresh, which must send exactly one signal carrying
        // the mapped flag.
        QSignalSpy sent(service.get(), &NotificationPermissionServiceProtocol::notificationStatusSent);
        ASSERT_TRUE(awaitOutcome(service->updateNotificationStatus()).ok());
        EXPECT_EQ(settings.store().isNotificationsEnabled(), enabled);
        EXPECT_EQ(service->notificationStatus(), enabled);
        ASSERT_EQ(sent.count(), 1);
        EXPECT_EQ(sent.first().first().toBool(), enabled);
    }
}

TEST_F(NotificationPermissionServiceTest, CreationSendsTheStoredFlagFirstThenTheSystemStatusEvenIfEqual)
{
    settings.store().setIsNotificationsEnabled(true);
    center.status = 2;
    const auto service = makeService();
    QSignalSpy sent(service.get(), &NotificationPermissionServiceProtocol::notificationStatusSent);
    EXPECT_TRUE(service->notificationStatus());
    // Construction reads the stored flag at once without sending anything. The system status comes
    // later and is sent even though it equals the stored true.
    EXPECT_EQ(sent.count(), 0);
    ASSERT_TRUE(waitUntil([&] { return sent.count() == 1; }));
    EXPECT_TRUE(sent.first().first().toBool());
}

TEST_F(NotificationPermissionServiceTest, EveryActivationSendsTheFlagAgain)
{
    center.status = 1;
    const auto service = makeService();
    // Waiting for the creation-time read keeps that refresh out of the spy below, so it sees only
    // the three activations.
    ASSERT_TRUE(waitUntil([&] { return center.statusReads == 1; }));
    QSignalSpy sent(service.get(), &NotificationPermissionServiceProtocol::notificationStatusSent);
    emit events.didBecomeActive();
    emit events.didBecomeActive();
    // Raw 3 maps to authorized, so only the third activation sends true and rewrites the store.
    // The second activation still sends false again although nothing changed.
    center.status = 3;
    emit events.didBecomeActive();
    ASSERT_TRUE(waitUntil([&] { return sent.count() == 3; }));
    EXPECT_FALSE(sent.at(1).first().toBool());
    EXPECT_TRUE(sent.at(2).first().toBool());
    EXPECT_TRUE(settings.store().isNotificationsEnabled());
}

TEST_F(NotificationPermissionServiceTest, Toggle)
{
    struct Case
    {
        const char *name;
        bool isEnabled;
        int statusBefore;
        bool grant;
        bool returned;
        bool stored;
        int requests;
    };
    // Turning on asks the centre once and stores its answer. Turning off asks nothing, returns
    // true, and stores whether the current status is authorized.
    const Case cases[] = {
        {"on, user refuses", true, 0, false, false, false, 1},
        {"on, user allows", true, 0, true, true, true, 1},
        {"off while the system allows", false, 2, true, true, true, 0},
        {"off while the system denies", false, 1, true, true, false, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto service = makeService();
        // Lets the creation-time status read finish before the case overwrites the centre's
        // values.
        pumpEvents();
        center.status = c.statusBefore;
        center.grant = c.grant;
        center.requestedOptions.clear();
        const auto outcome = awaitOutcome(service->handleNotificationsToggle(c.isEnabled));
        ASSERT_TRUE(outcome.ok());
        EXPECT_EQ(*outcome.value, c.returned);
        EXPECT_EQ(settings.store().isNotificationsEnabled(), c.stored);
        EXPECT_EQ(service->notificationStatus(), c.stored);
        EXPECT_EQ(center.requestedOptions.size(), c.requests);
    }
    EXPECT_EQ(center.requestedOptions.value(0, 7), 7);
}

TEST_F(NotificationPermissionServiceTest, RequestErrorReachesTheCallerAndStoresNothing)
{
    const auto service = makeService();
    pumpEvents();
    // Set after creation's refresh, so the check below shows the failed request left the stored
    // flag alone.
    settings.store().setIsNotificationsEnabled(true);
    center.requestError = QStringLiteral("cannot ask");
    QSignalSpy sent(service.get(), &NotificationPermissionServiceProtocol::notificationStatusSent);
    // The centre's exception reaches the caller as the outcome's typed error, and no status signal
    // is sent.
    EXPECT_TRUE(awaitOutcome(service->requestNotificationsPermission()).errorAs<NotificationCenterError>().has_value());
    EXPECT_TRUE(settings.store().isNotificationsEnabled());
    EXPECT_EQ(sent.count(), 0);
}

} // namespace
