/*
 * Drives AppDelegateBridge against the recording core and a manual clock, and checks the exact
 * order of core calls each application event produces. callsOf clears the shared log, runs one
 * step and pumps events so that coroutine steps finish. Parameterised suites cover the activation,
 * wake and termination sequences with and without a due refresh, and the handling of opened URLs.
 * Real windows are shown so that reopen and URL handling act on them.
 */
#include <QGuiApplication>
#include <QSignalSpy>
#include <QWindow>
#include <gtest/gtest.h>

#include "app/shell/AppDelegateBridge.h"
#include "app/window/MenuBarProtocol.h"
#include "core/settings/UserDefaultsStorageProtocol.h"
#include "platform/appevents/ApplicationEvents.h"
#include "platform/hosted/HostedClient.h"
#include "platform/power/SystemSleepMonitorProtocol.h"
#include "RecordingServices.h"
#include "tests/support/doubles/FakeRemoteNotificationRegistrar.h"
#include "tests/support/doubles/RecordingAppearanceManager.h"
#include "tests/support/Harness.h"
#include "tests/support/ManualClock.h"

using namespace Qt::StringLiterals;

namespace {
// Records status-bar set-ups with the "menuBar." prefix into the core's log, so their order
// against core calls can be checked. It never reports the item as shown.
class RecordingMenuBar final : public MenuBarProtocol, public CallRecorder
{
public:
    explicit RecordingMenuBar(CallLog &log) : CallRecorder(log.calls, QStringLiteral("menuBar.")) {}
    void setupStatusBar() override { record(u"setupStatusBar"_s); }
    bool isStatusItemShown() const override { return false; }

};

// Lets a test raise didWake by hand instead of waiting for a system notification.
class FakeSleepMonitor final : public SystemSleepMonitorProtocol
{
public:
    void wake() { emit didWake(); }
};

class AppDelegateBridgeTest : public testing::Test
{
protected:
    // Makes the recording core's container current for the test's lifetime. The destructor deletes
    // the test's windows and then clears it.
    AppDelegateBridgeTest()
    {
        AppContext::setCurrent(&core.context);
        delegate.setMenuBar(&menuBar);
    }
    ~AppDelegateBridgeTest() override
    {
        qDeleteAll(windows);
        AppContext::setCurrent(nullptr);
    }

    // Runs `step`, lets its tasks settle on the manual clock, and returns the calls it made.
    QStringList callsOf(const std::function<void()> &step)
    {
        core.log.calls.clear();
        step();
        pumpEvents();
        return core.log.calls;
    }

    QWindow *window(const QString &identifier, const QString &title)
    {
        // Each window is shown at a fixed size, so it starts visible. Tests vary only the object
        // name and title to decide whether the bridge treats it as a main-window candidate.
        auto *made = new QWindow;
        made->setObjectName(identifier);
        made->setTitle(title);
        made->resize(200, 100);
        made->show();
        windows.append(made);
        return made;
    }

    ManualClock clock;
    RecordingCore core{clock};
    RecordingMenuBar menuBar{core.log};
    FakeSleepMonitor sleepMonitor;
    FakeRemoteNotificationRegistrar registrar;
    AppDelegateBridge delegate{clock, sleepMonitor, registrar};
    QList<QWindow *> windows;
};
} // namespace

// The push service is built first, and HostedClient must already be configured when it is.
// Advancing 299 ms leaves the log empty and 1 ms more adds the set-up, which pins the status-bar
// delay to exactly 300 ms.
TEST_F(AppDelegateBridgeTest, LaunchRunsItsStepsInOrderAndTheStatusBarFollowsAfterThreeTenths)
{
    bool configuredFirst = false;
    core.onPushServiceBuilt = [&] { configuredFirst = HostedClient::isConfigured(); };

    EXPECT_EQ(callsOf([&] { delegate.applicationDidFinishLaunching(); }),
              (QStringList{u"push.built"_s, u"auth.syncTokens"_s, u"vpn.checkAndResumePauseIfExpired"_s,
                           u"remoteConfig.fetchAndActivate"_s}));
    EXPECT_TRUE(configuredFirst);

    core.log.calls.clear();
    clock.advance(299ms);
    EXPECT_TRUE(core.log.calls.isEmpty());
    clock.advance(1ms);
    EXPECT_EQ(core.log.calls, QStringList{u"menuBar.setupStatusBar"_s});
}

// The remote configuration step throws, yet the status bar still arrives at 300 ms.
TEST_F(AppDelegateBridgeTest, AFailingRemoteConfigurationDoesNotStopTheLaunch)
{
    core.remoteConfig->fails = true;
    delegate.applicationDidFinishLaunching();
    core.log.calls.clear();
    clock.advance(300ms);
    EXPECT_EQ(core.log.calls, QStringList{u"menuBar.setupStatusBar"_s});
}

// An activation before launch makes no calls and emits nothing. It runs after launch's four steps,
// and didBecomeActive then fires once.
TEST_F(AppDelegateBridgeTest, AnActivationBeforeLaunchWaitsForTheLaunchSequence)
{
    QSignalSpy activations(&ApplicationEvents::shared(), &ApplicationEvents::didBecomeActive);
    EXPECT_TRUE(callsOf([&] { delegate.handleApplicationDidBecomeActive(); }).isEmpty());
    EXPECT_EQ(activations.count(), 0);

    const QStringList calls = callsOf([&] { delegate.applicationDidFinishLaunching(); });
    // mid(4) skips the four launch calls checked in the first test.
    EXPECT_EQ(calls.mid(4), (QStringList{u"auth.syncTokens"_s, u"tokens.checkAndScheduleRefreshIfNeeded"_s,
                                         u"state.refreshStateOnAppBecameActive"_s}));
    EXPECT_EQ(activations.count(), 1);
}

// One event, whether a refresh is due, and the calls expected at once and after the 200 ms wait.
struct RefreshCase
{
    const char *name;
    bool refreshDue;
    std::function<void(AppDelegateBridge &)> event;
    QStringList beforeWait;
    QStringList afterWait;
};

class EventSequences : public AppDelegateBridgeTest, public testing::WithParamInterface<RefreshCase>
{};

// With a refresh due the rest waits 200 ms on the clock; without one it follows at once.
TEST_P(EventSequences, RunInTheirFixedOrder)
{
    const RefreshCase &given = GetParam();
    // Launch and its 300 ms status-bar set-up finish first, so the log holds only the event's
    // calls.
    delegate.applicationDidFinishLaunching();
    clock.advance(300ms);
    core.tokens->refreshDue = given.refreshDue;

    EXPECT_EQ(callsOf([&] { given.event(delegate); }), given.beforeWait);
    core.log.calls.clear();
    clock.advance(200ms);
    EXPECT_EQ(core.log.calls, given.afterWait);
}

const QString kCheck = u"tokens.checkAndScheduleRefreshIfNeeded"_s;

// Becoming active and waking both check tokens; when a refresh is due, their state call moves into
// afterWait. Termination only cancels the scheduled refresh.
INSTANTIATE_TEST_SUITE_P(
    AppDelegateBridge, EventSequences,
    testing::Values(
        RefreshCase{"becomingActive", false, [](auto &d) { d.handleApplicationDidBecomeActive(); },
                    {u"auth.syncTokens"_s, kCheck, u"state.refreshStateOnAppBecameActive"_s}, {}},
        RefreshCase{"becomingActiveAfterRefresh", true, [](auto &d) { d.handleApplicationDidBecomeActive(); },
                    {u"auth.syncTokens"_s, kCheck}, {u"state.refreshStateOnAppBecameActive"_s}},
        RefreshCase{"waking", false, [](auto &d) { d.handleSystemDidWake(); },
                    {u"vpn.checkAndResumePauseIfExpired"_s, kCheck, u"state.handleAppActivation"_s}, {}},
        RefreshCase{"wakingAfterRefresh", true, [](auto &d) { d.handleSystemDidWake(); },
                    {u"vpn.checkAndResumePauseIfExpired"_s, kCheck}, {u"state.handleAppActivation"_s}},
        RefreshCase{"terminating", false, [](auto &d) { d.applicationWillTerminate(); },
                    {u"tokens.cancelScheduledRefresh"_s}, {}}),
    [](const auto &info) { return std::string(info.param.name); });

// A delivered token builds the push service and is logged hex-encoded. The error that follows
// finds the service already built, so the log shows no second push.built.
TEST_F(AppDelegateBridgeTest, TheSleepMonitorAndThePushTokenLayerReachTheirSequences)
{
    EXPECT_EQ(callsOf([&] { sleepMonitor.wake(); }).value(0), u"vpn.checkAndResumePauseIfExpired"_s);
    EXPECT_EQ(callsOf([&] { registrar.deliver(QByteArray::fromHex("0aff")); }),
              (QStringList{u"push.built"_s, u"push.handleDeviceToken 0aff"_s}));
    EXPECT_EQ(callsOf([&] { registrar.fail(u"no service"_s); }),
              QStringList{u"push.handleDeviceTokenError no service"_s});
}

// With no windows, nothing is called and true is returned.
TEST_F(AppDelegateBridgeTest, ReopenWithoutWindowsLeavesItToTheDefault)
{
    bool handled = false;
    EXPECT_TRUE(callsOf([&] { handled = delegate.applicationShouldHandleReopen(); }).isEmpty());
    EXPECT_TRUE(handled);
}

// The first window titled Varnhold is restored from minimised and kept. The mainWindow-named one
// and the duplicate title are hidden, and the unrelated window is left alone. Tokens are then
// checked, activation is handled, and false is returned.
TEST_F(AppDelegateBridgeTest, ReopenKeepsTheFirstCandidateRestoresItAndRefreshes)
{
    QWindow *first = window({}, u"Varnhold"_s);
    QWindow *second = window(u"mainWindow"_s, u"Other"_s);
    QWindow *third = window({}, u"Varnhold duplicate"_s);
    QWindow *unrelated = window({}, u"Tray popover"_s);
    first->showMinimized();

    bool handled = true;
    EXPECT_EQ(callsOf([&] { handled = delegate.applicationShouldHandleReopen(); }),
              (QStringList{kCheck, u"state.handleAppActivation"_s}));
    EXPECT_FALSE(handled);
    EXPECT_TRUE(first->isVisible());
    EXPECT_FALSE(first->windowStates() & Qt::WindowMinimized);
    EXPECT_FALSE(second->isVisible());
    EXPECT_FALSE(third->isVisible());
    EXPECT_TRUE(unrelated->isVisible());
}

struct UrlCase
{
    const char *name;
    QStringList urls;
    QStringList handled;
    bool raised;
};

class OpenUrls : public AppDelegateBridgeTest, public testing::WithParamInterface<UrlCase>
{};

// Of two windows with the main window's name, the visible duplicate is closed. URLs go to
// handleAuthCallback in order until one is accepted (host auth), and a throwing one (host fails)
// does not stop the loop. Only an accepted URL shows the main window.
TEST_P(OpenUrls, StopAtTheFirstAcceptedCallbackAndOnlyThenRaiseTheWindow)
{
    const UrlCase &given = GetParam();
    QWindow *main = window(u"mainWindow"_s, u"Varnhold"_s);
    QWindow *duplicate = window(u"mainWindow"_s, u"Varnhold"_s);
    main->hide();
    QList<QUrl> urls;
    for (const QString &url : given.urls)
        urls.append(QUrl(url));

    QStringList expected;
    for (const QString &url : given.handled)
        expected.append(u"auth.handleAuthCallback "_s + url);
    EXPECT_EQ(callsOf([&] { delegate.applicationOpenUrls(urls); }), expected);
    EXPECT_FALSE(duplicate->isVisible());  // closed before any URL was looked at
    EXPECT_EQ(main->isVisible(), given.raised);
}

// secondOfThree never reaches its third URL. noneAccepted and empty leave the main window hidden.
INSTANTIATE_TEST_SUITE_P(
    AppDelegateBridge, OpenUrls,
    testing::Values(
        UrlCase{"secondOfThree",
                {u"varnhold://other?x=1"_s, u"varnhold://auth?status=done"_s, u"varnhold://auth?status=later"_s},
                {u"varnhold://other?x=1"_s, u"varnhold://auth?status=done"_s},
                true},
        UrlCase{"afterAFailure",
                {u"varnhold://fails?status=done"_s, u"varnhold://auth?status=done"_s},
                {u"varnhold://fails?status=done"_s, u"varnhold://auth?status=done"_s},
                true},
        UrlCase{"noneAccepted", {u"varnhold://other"_s}, {u"varnhold://other"_s}, false},
        UrlCase{"empty", {}, {}, false}),
    [](const auto &info) { return std::string(info.param.name); });

// Until an appearance manager is set, nothing is recorded. Once one is set, the stored theme is
// applied before the icon placement.
TEST_F(AppDelegateBridgeTest, AppearanceAppliesTheStoredThemeThenThePlacement)
{
    RecordingAppearanceManager appearance(core.log.calls);
    EXPECT_TRUE(callsOf([&] { delegate.setupAppAppearance(); }).isEmpty());  // no menu bar yet

    delegate.setAppearanceSettingsManager(&appearance);
    core.settings->setAppearance(AppearanceOption::dark);
    core.settings->setIconPlacement(u"dockOnly"_s);
    EXPECT_EQ(callsOf([&] { delegate.setupAppAppearance(); }),
              (QStringList{u"appearance.setupTheme dark"_s, u"appearance.setupIconPlacement dockOnly"_s}));
}
