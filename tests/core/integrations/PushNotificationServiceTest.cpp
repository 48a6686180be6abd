/*
 * Tests the push notification service against fakes for auth state, the notification centre and
 * the registrar, plus a manual clock, a debug logger and the simulated push API. The fixture wires
 * the registrar's success and failure callbacks into the service. A granted permission therefore
 * leads to registration, token storage, an upload and a logged event. Time moves only through the
 * manual clock, which drives the delayed permission request after sign-in.
 */
#include <gtest/gtest.h>

#include "core/api/clients/pause/PauseAPIService.h"
#include "core/diagnostics/VPNDebugLogger.h"
#include "core/notifications/AuthStateProtocol.h"
#include "core/notifications/PushNotificationService.h"
#include "FakeUserNotificationCenter.h"
#include "tests/core/api/clients/ClientsFixture.h"
#include "tests/support/doubles/FakeRemoteNotificationRegistrar.h"
#include "tests/support/Harness.h"
#include "tests/support/ManualClock.h"
#include "tests/support/SettingsFile.h"

namespace {

// set always emits, even for an unchanged value, so tests can check that the service itself
// ignores repeats. Writing authorized directly changes the state without any signal.
class FakeAuthState final : public AuthStateProtocol
{
public:
    bool isAuthorized() const override { return authorized; }
    void set(bool value)
    {
        authorized = value;
        emit isAuthorizedChanged(value);
    }
    bool authorized = false;
};

// kTokenText repeats the hex that builds kToken, since the service renders each byte as two
// lowercase hex digits.
const QByteArray kToken = QByteArray::fromHex("00010aff7f80c3");
const QString kTokenText = QStringLiteral("00010aff7f80c3");

class PushNotificationServiceTest : public ClientsFixture
{
protected:
    void SetUp() override
    {
        ClientsFixture::SetUp();
        // The API client gets its own new session over the fixture's gateway before any test
        // creates a service.
        api = std::make_unique<PushNotificationAPIService>(newSession(), gateway);
    }

    std::unique_ptr<PushNotificationService> makeService()
    {
        auto service = std::make_unique<PushNotificationService>(PushNotificationService::Dependencies{
            auth, settings.store(), *api, center, registrar, logger, clock});
        // as the shell connects the platform's two registration callbacks
        QObject::connect(&registrar, &RemoteNotificationRegistrarProtocol::didRegister, service.get(),
                         &PushNotificationService::handleDeviceToken);
        QObject::connect(&registrar, &RemoteNotificationRegistrarProtocol::didFailToRegister, service.get(),
                         &PushNotificationService::handleDeviceTokenError);
        return service;
    }

    // Keeps only deviceToken events, in order, so other log entries such as silent-push records
    // don't disturb the comparisons.
    QStringList deviceTokenEvents() const
    {
        QStringList texts;
        for (const DebugEvent &event : logger.events()) {
            if (event.type == DebugEvent::EventType::deviceToken)
                texts << event.message;
        }
        return texts;
    }

    FakeAuthState auth;
    SettingsFile settings;
    FakeUserNotificationCenter center;
    FakeRemoteNotificationRegistrar registrar;
    ManualClock clock;
    VPNDebugLogger logger{clock};
    std::unique_ptr<PushNotificationAPIService> api;
};

TEST(PushDeviceTokenTextTest, TwoLowercaseHexDigitsPerByte)
{
    EXPECT_EQ(PushNotificationService::deviceTokenText(QByteArray::fromHex("000fabff")), QStringLiteral("000fabff"));
    EXPECT_EQ(PushNotificationService::deviceTokenText(QByteArray()), QString());
    // 32 bytes of 0xA5 must give 64 characters, "a5" repeated, with no separators.
    const QByteArray token(32, '\xA5');
    EXPECT_EQ(PushNotificationService::deviceTokenText(token), QStringLiteral("a5").repeated(32));
}

TEST_F(PushNotificationServiceTest, TheCentreForgetsItsDelegateWhenTheServiceGoes)
{
    auth.authorized = true;
    auto service = makeService();
    // The delegate is checked only after the two-second delay has passed and the request has run.
    clock.advance(2s);
    ASSERT_EQ(center.delegate, service.get());

    // Destroying the service must reset the centre's pointer, leaving it null instead of pointing
    // at a destroyed object.
    service.reset();

    EXPECT_EQ(center.delegate, nullptr);
}

TEST_F(PushNotificationServiceTest, SignedInAtLaunchAsksTwoSecondsLaterThenRegistersAndUploads)
{
    auth.authorized = true;
    registrar.token = kToken;
    const auto service = makeService();

    // 1999 ms is one short of the delay, so nothing is asked yet. The final millisecond triggers
    // the request with options 7, and registration and token storage complete within that same
    // advance.
    clock.advance(1999ms);
    EXPECT_TRUE(center.requestedOptions.isEmpty());
    clock.advance(1ms);
    EXPECT_EQ(center.requestedOptions, QList<int>{7});
    EXPECT_EQ(center.delegate, service.get());
    EXPECT_EQ(registrar.registrations, 1);
    EXPECT_EQ(settings.store().deviceToken(), kTokenText);

    // The log event and the upload happen asynchronously, so the test waits for them. The message
    // is the label followed by the token text.
    ASSERT_TRUE(waitUntil([&] { return !deviceTokenEvents().isEmpty(); }));
    EXPECT_EQ(deviceTokenEvents(), QStringList{QStringLiteral("❗️Device token updated:  ") + kTokenText});
    const QJsonObject body = bodyObject(onlyRequest(QStringLiteral("/v1/push-notifications")));
    EXPECT_EQ(body.value(QStringLiteral("device_token")).toString(), kTokenText);
    EXPECT_EQ(body.value(QStringLiteral("device_type")).toString(), QStringLiteral("apple"));
}

TEST_F(PushNotificationServiceTest, EverySignInRepeatsTheRequestAndRepeatedValuesAreIgnored)
{
    const auto service = makeService();
    clock.advance(5s);
    EXPECT_TRUE(center.requestedOptions.isEmpty()); // signed out: nothing

    auth.set(true);
    // A second true with no false in between is a repeated value and must not queue another
    // request.
    auth.set(true); // no false in between: ignored
    clock.advance(2s);
    EXPECT_EQ(center.requestedOptions.size(), 1);

    // While signed out no request is made; only the next false-to-true change asks again and
    // registers a second time.
    auth.set(false);
    clock.advance(5s);
    EXPECT_EQ(center.requestedOptions.size(), 1);
    auth.set(true);
    clock.advance(2s);
    EXPECT_EQ(center.requestedOptions.size(), 2);
    EXPECT_EQ(registrar.registrations, 2);
}

TEST_F(PushNotificationServiceTest, RefusedOrFailedRequestDoesNotRegister)
{
    auth.authorized = true;
    center.grant = false;
    const auto service = makeService();
    // A refused request still counts as one request but never reaches registration.
    clock.advance(2s);
    EXPECT_EQ(center.requestedOptions.size(), 1);

    // This time the centre throws. The registration count below shows that neither the refusal nor
    // the error registered.
    center.requestError = QStringLiteral("no notification service");
    service->configure(); // at once, without the wait
    EXPECT_EQ(center.requestedOptions.size(), 2);
    EXPECT_EQ(registrar.registrations, 0);
}

TEST_F(PushNotificationServiceTest, FailedUploadKeepsTheTokenAndRecordsTheLabelOnly)
{
    // A 400 from the push endpoint fails the upload. The token is still stored, and the log holds
    // only the label with nothing after it.
    sim->setFault(QStringLiteral("/v1/push-notifications"), {.status = 400});
    const auto service = makeService();
    service->handleDeviceToken(kToken);
    EXPECT_EQ(settings.store().deviceToken(), kTokenText);
    ASSERT_TRUE(waitUntil([&] { return !deviceTokenEvents().isEmpty(); }));
    EXPECT_EQ(deviceTokenEvents(), QStringList{QStringLiteral("❗️Device token not updated:  ")});
}

TEST_F(PushNotificationServiceTest, RegistrationErrorIsRecordedWithoutToken)
{
    auth.authorized = true;
    // The registrar reports failure through didFailToRegister. No token is stored and nothing is
    // uploaded; only the label is logged.
    registrar.error = QStringLiteral("no push service");
    const auto service = makeService();
    clock.advance(2s);
    ASSERT_TRUE(waitUntil([&] { return !deviceTokenEvents().isEmpty(); }));
    EXPECT_EQ(deviceTokenEvents(), QStringList{QStringLiteral("❗️Device token handle error:  ")});
    EXPECT_FALSE(settings.store().deviceToken().has_value());
    EXPECT_TRUE(sim->requests(QStringLiteral("/v1/push-notifications")).isEmpty());
}

TEST_F(PushNotificationServiceTest, ForegroundNotificationsShowOnlyForVpnResume)
{
    using Options = UserNotificationCenterDelegate::PresentationOptions;
    struct Case
    {
        const char *name;
        QVariantMap userInfo;
        int options;
    };
    // Only a QString type equal to vpn_resume gets options 27. A missing key, a number, bytes or a
    // different letter case get 0.
    const Case cases[] = {
        {"vpn resume", {{QStringLiteral("type"), QStringLiteral("vpn_resume")}}, 27},
        {"no type", {{QStringLiteral("kind"), QStringLiteral("vpn_resume")}}, 0},
        {"not text", {{QStringLiteral("type"), 5}}, 0},
        {"bytes", {{QStringLiteral("type"), QByteArray("vpn_resume")}}, 0},
        {"other type", {{QStringLiteral("type"), QStringLiteral("VPN_RESUME")}}, 0},
    };
    const auto service = makeService();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(service->willPresent(c.userInfo), Options::fromInt(c.options));
    }
    // Waits for the asynchronous log, then pumps once more so that any late second event would
    // show up in the count.
    ASSERT_TRUE(waitUntil([&] { return !logger.events().isEmpty(); }));
    pumpEvents();
    ASSERT_EQ(logger.events().size(), 1);
    EXPECT_EQ(logger.events().first().type, DebugEvent::EventType::silentPushReceived);
    EXPECT_EQ(logger.events().first().message,
              QStringLiteral("📳 Silent push received. Method: willPresent(), Type: vpn_resume"));

    // didReceive with the same payload adds no event, so only willPresent logs a silent push.
    service->didReceive({{QStringLiteral("type"), QStringLiteral("vpn_resume")}});
    pumpEvents();
    EXPECT_EQ(logger.events().size(), 1);
}

} // namespace
