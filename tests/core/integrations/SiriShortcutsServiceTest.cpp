/*
 * Tests the Siri shortcuts service. It uses a fake connection whose calls block until the test
 * emits released, a fake voice shortcut centre, localized text stubs and a settings file.
 * Configuring donates a user activity and sets that type's flag, and handling a shortcut starts a
 * connect or a disconnect. Lookups and deletions go through the centre's recorded shortcuts. The
 * moc include at the end is needed because the fake connection declares a signal.
 */
#include <gtest/gtest.h>
#include <qcorosignal.h>

#include "core/shortcuts/ShortcutConnectionProtocol.h"
#include "core/shortcuts/SiriShortcutsService.h"
#include "tests/core/model/FakeLocalized.h"
#include "tests/support/Harness.h"
#include "tests/support/LogCapture.h"
#include "tests/support/SettingsFile.h"

namespace {

// Records the calls; a connect or disconnect ends only when the test releases it.
class FakeShortcutConnection final : public QObject, public ShortcutConnectionProtocol
{
    Q_OBJECT
public:
    // Each connect waits for released and then throws, letting tests see what the service does
    // with a failed connect it does not wait for.
    QCoro::Task<> connectToFastestServer() override
    {
        ++connects;
        co_await qCoro(this, &FakeShortcutConnection::released);
        throw std::runtime_error("no internet");
    }
    // disconnect waits for the same signal but ends without error, so a test can hold its caller
    // open and then let it finish.
    QCoro::Task<> disconnect() override
    {
        ++disconnects;
        co_await qCoro(this, &FakeShortcutConnection::released);
    }
    int connects = 0;
    int disconnects = 0;

signals:
    void released();
};

// Supplies recorded voice shortcuts, or fails; records donations and invalidations.
class FakeVoiceShortcutCenter final : public VoiceShortcutCenterProtocol
{
public:
    void becomeCurrent(const UserActivity &activity) override { donated.append(activity); }
    void invalidate(const UserActivity &activity) override { invalidated.append(activity); }
    QCoro::Task<QList<VoiceShortcut>> allVoiceShortcuts() override
    {
        if (fails)
            throw VoiceShortcutError("centre unavailable");
        co_return QList<VoiceShortcut>(recorded); // QCoro moves from a named member
    }
    QList<VoiceShortcut> recorded;
    bool fails = false;
    QList<UserActivity> donated;
    QList<UserActivity> invalidated;
};

// Builds a recorded shortcut whose activity has only its type set, which is enough for the type
// lookups below.
VoiceShortcut recordedFor(VPNShortcutType type, const QString &phrase)
{
    UserActivity activity;
    activity.activityType = type.activityIdentifier();
    return VoiceShortcut{phrase, Shortcut{activity}};
}

class SiriShortcutsServiceTest : public testing::Test
{
protected:
    // Its bracketed forms are what appear in the donated titles and phrases checked below.
    FakeLocalized texts;
    FakeShortcutConnection connection;
    SettingsFile settings;
    FakeVoiceShortcutCenter center;
    // Declared last, so it is constructed after the fakes it uses and destroyed before them.
    SiriShortcutsService service{connection, settings.store(), center};
};

TEST_F(SiriShortcutsServiceTest, ConfiguringDonatesTheActivityAndSetsOnlyItsFlag)
{
    service.configureSiriShortcut(VPNShortcutType::quickConnect);
    EXPECT_TRUE(settings.store().siriQuickConnectShortcut());
    // readRaw shows the other key was never written, not merely false.
    EXPECT_FALSE(settings.readRaw(QStringLiteral("siriDisconnectShortcut")).isValid()); // untouched

    // Clearing quick connect first shows that configuring disconnect does not set it again.
    settings.store().setSiriQuickConnectShortcut(false);
    service.configureSiriShortcut(VPNShortcutType::disconnect);
    EXPECT_TRUE(settings.store().siriDisconnectShortcut());
    EXPECT_FALSE(settings.store().siriQuickConnectShortcut());

    ASSERT_EQ(center.donated.size(), 2);
    const UserActivity &quick = center.donated.first();
    EXPECT_EQ(quick.activityType, QStringLiteral("Varnhold.iOS.quickConnect"));
    // The persistent identifier and the userInfo shortcutType both repeat the activity type.
    EXPECT_EQ(quick.persistentIdentifier, quick.activityType);
    EXPECT_EQ(quick.userInfo, (QVariantMap{{QStringLiteral("shortcutType"), QStringLiteral("Varnhold.iOS.quickConnect")}}));
    EXPECT_EQ(quick.title, QStringLiteral("[quick_connect]"));
    EXPECT_EQ(quick.suggestedInvocationPhrase, QStringLiteral("vpn_action([quick_connect])"));
    EXPECT_EQ(quick.contentDescription, QStringLiteral("use_siri_to_action([quick_connect])"));
    EXPECT_TRUE(quick.isEligibleForSearch);
    EXPECT_TRUE(quick.isEligibleForHandoff);
    EXPECT_EQ(center.donated.last().userInfo.value(QStringLiteral("shortcutType")),
              QStringLiteral("Varnhold.iOS.disconnect"));
}

TEST_F(SiriShortcutsServiceTest, ActivateBuildsAShortcutFromTheActivity)
{
    const auto shortcut = service.activateVoiceShortcut(VPNShortcutType::disconnect);
    ASSERT_TRUE(shortcut.has_value());
    // The shortcut wraps the same activity that createUserActivity builds, and activating donates
    // nothing.
    EXPECT_EQ(shortcut->userActivity, SiriShortcutsService::createUserActivity(VPNShortcutType::disconnect));
    EXPECT_TRUE(center.donated.isEmpty());
}

TEST_F(SiriShortcutsServiceTest, QuickConnectReturnsAtOnceDisconnectWaitsForTheEngine)
{
    // The 100 ms limit shows quick connect returns while the fake connect is still blocked.
    const auto quick = awaitOutcome(service.handleSiriShortcut(VPNShortcutType::quickConnect), 100ms);
    EXPECT_TRUE(quick.ok());
    EXPECT_EQ(connection.connects, 1);
    // Capturing starts before the release, so the failure log from the connect that was not waited
    // for is caught.
    LogCapture log("varnhold.shortcuts");
    emit connection.released();
    ASSERT_TRUE(waitUntil([&] { return log.contains(QStringLiteral("quick connect failed")); }));  // and dropped

    auto outcome = std::make_shared<Outcome<void>>();
    // captureOutcome runs the task in the background, so the test can see it stay pending while
    // the disconnect is held.
    auto runner = detail::captureOutcome(service.handleSiriShortcut(VPNShortcutType::disconnect), outcome);
    ASSERT_TRUE(waitUntil([&] { return connection.disconnects == 1; }));
    EXPECT_FALSE(outcome->finished);
    emit connection.released();
    ASSERT_TRUE(waitUntil([&] { return outcome->finished; }));
    EXPECT_TRUE(outcome->ok());
}

TEST_F(SiriShortcutsServiceTest, LookupFindsTheRecordedShortcutOfTheType)
{
    EXPECT_FALSE(awaitOutcome(service.checkExistingShortcut(VPNShortcutType::quickConnect)).value->has_value());
    center.recorded = {recordedFor(VPNShortcutType::disconnect, QStringLiteral("stop it")),
                       recordedFor(VPNShortcutType::quickConnect, QStringLiteral("go")),
                       recordedFor(VPNShortcutType::quickConnect, QStringLiteral("later"))};
    const auto found = *awaitOutcome(service.checkExistingShortcut(VPNShortcutType::quickConnect)).value;
    ASSERT_TRUE(found.has_value());
    // Two quickConnect shortcuts are recorded, and the earlier one in the list, go, is returned.
    EXPECT_EQ(found->invocationPhrase, QStringLiteral("go"));
}

TEST_F(SiriShortcutsServiceTest, ForgettingClearsTheFlagOnlyWhenTheUserRecordedOne)
{
    settings.store().setSiriQuickConnectShortcut(true);
    settings.store().setSiriDisconnectShortcut(true);
    center.recorded = {recordedFor(VPNShortcutType::disconnect, QStringLiteral("stop"))};

    // No quickConnect shortcut is recorded, so its flag stays set and nothing is invalidated.
    ASSERT_TRUE(awaitOutcome(service.deleteVoiceShortcut(VPNShortcutType::quickConnect)).ok());
    EXPECT_TRUE(settings.store().siriQuickConnectShortcut());
    EXPECT_TRUE(center.invalidated.isEmpty());

    ASSERT_TRUE(awaitOutcome(service.deleteVoiceShortcut(VPNShortcutType::disconnect)).ok());
    EXPECT_FALSE(settings.store().siriDisconnectShortcut());
    ASSERT_EQ(center.invalidated.size(), 1);
    EXPECT_EQ(center.invalidated.first().activityType, QStringLiteral("Varnhold.iOS.disconnect"));
}

TEST_F(SiriShortcutsServiceTest, CentreErrorGivesNoShortcutAndChangesNothing)
{
    settings.store().setSiriDisconnectShortcut(true);
    center.recorded = {recordedFor(VPNShortcutType::disconnect, QStringLiteral("stop"))};
    // With the centre failing, the lookup still succeeds with no shortcut, and deleting changes
    // neither the flag nor the centre.
    center.fails = true;
    const auto lookup = awaitOutcome(service.checkExistingShortcut(VPNShortcutType::disconnect));
    ASSERT_TRUE(lookup.ok());
    EXPECT_FALSE(lookup.value->has_value());
    ASSERT_TRUE(awaitOutcome(service.deleteVoiceShortcut(VPNShortcutType::disconnect)).ok());
    EXPECT_TRUE(settings.store().siriDisconnectShortcut());
    EXPECT_TRUE(center.invalidated.isEmpty());
}

} // namespace

#include "SiriShortcutsServiceTest.moc"
