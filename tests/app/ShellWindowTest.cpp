/*
 * Drives the shell (MacOSVpnApp) against recording services, a manual clock and a real QML engine.
 * Messages received by the fixture's SingleInstance go straight to the shell's
 * handleInstanceMessage. In-process tests launch the main window and check its size, tabs,
 * right-to-left layout, popups, closing with and without a tray icon, the timed tray set-up and
 * which window stays the main one after reopens. Other tests start the built application as
 * separate processes with their own environment to check hand-over of callback URLs and tokens
 * over the local socket, stale-socket replacement and exit on SIGTERM.
 */
#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QMutex>
#include <QPointer>
#include <QProcess>
#include <QQmlAbstractUrlInterceptor>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

#include "app/screen/ScreenLoader.h"
#include "app/shell/MacOSVpnApp.h"
#include "app/window/MainWindowRule.h"
#include "app/window/MenuBarProtocol.h"
#include "app/shell/SingleInstance.h"
#include "app/window/TabBarManager.h"
#include "platform/notifications/RemoteNotificationRegistrar.h"
#include "platform/power/SystemSleepMonitorProtocol.h"
#include "RecordingServices.h"
#include "resources/assets/Palette.h"
#include "tests/support/FindItem.h"
#include "tests/support/Harness.h"
#include "tests/support/ManualClock.h"
#include "tests/support/PreferredLanguagesScope.h"
#include "tests/support/doubles/RecordingAppearanceManager.h"
#include "tests/support/view/PopupLook.h"

using namespace Qt::StringLiterals;

namespace {
// Menu bar double handed to the shell with setMenuBar. The tests use it as "a tray icon is
// present": setups counts setupStatusBar calls and shown is what isStatusItemShown reports.
class ShownMenuBar final : public MenuBarProtocol
{
public:
    void setupStatusBar() override { ++setups; }
    bool isStatusItemShown() const override { return shown; }
    bool shown = true;
    int setups = 0;
};

// The qmldir files the engine looks for while this lives, on whichever thread it loads: where it
// looks for each module it imports.
class ModuleLookups final : public QQmlAbstractUrlInterceptor
{
public:
    // Registers itself with the engine here and unregisters in the destructor, so it must not
    // outlive the engine. Copies are deleted because each object registers exactly itself.
    explicit ModuleLookups(QQmlEngine &engine)
        : m_engine(engine)
    {
        engine.addUrlInterceptor(this);
    }
    ~ModuleLookups() override { m_engine.removeUrlInterceptor(this); }
    ModuleLookups(const ModuleLookups &) = delete;
    ModuleLookups &operator=(const ModuleLookups &) = delete;

    // Records only qmldir lookups and returns every URL unchanged, so loading goes on as if
    // nothing intercepted it. The mutex guards the list against calls from a loader thread.
    QUrl intercept(const QUrl &url, DataType type) override
    {
        if (type == QmldirFile) {
            const QMutexLocker lock(&m_mutex);
            m_qmldirs.append(url.toString());
        }
        return url;
    }
    // Returns a copy taken under the lock, so a caller can filter it while the engine keeps
    // appending.
    QStringList qmldirs() const
    {
        const QMutexLocker lock(&m_mutex);
        return m_qmldirs;
    }

private:
    QQmlEngine &m_engine;
    // Mutable so the const qmldirs() can still lock it.
    mutable QMutex m_mutex;
    QStringList m_qmldirs;
};

// Members are built top to bottom, so runtime, clock and core exist before the shell and the
// instance that use them, and they are destroyed in reverse order.
class ShellWindowTest : public testing::Test
{
protected:
    ShellWindowTest()
    {
        // Lets the engine find the modules compiled into the resources.
        engine.addImportPath(u"qrc:/"_s);
        // the updater against the real feed has tests of its own
        core.context.registerLazy<SparkleUpdateServiceProtocol>([this] { return core.updater; });
        // Messages arriving at the socket reach the shell the same way the tests' direct
        // handleInstanceMessage calls do.
        QObject::connect(&instance, &SingleInstance::messageReceived, &shell, &MacOSVpnApp::handleInstanceMessage);
    }

    // Waits until the shell has a window named mainWindow. Tests that need the finished window
    // call this instead of shell.launch().
    void launch()
    {
        shell.launch();
        ASSERT_TRUE(waitUntil([&] { return window() && window()->objectName() == u"mainWindow"_s; }));
    }
    QQuickWindow *window() const { return shell.window(); }
    // Each run of the window's content hooks logs one gateways.fetchGateways call: one after
    // launch and one more after a reopen from hidden.
    int gatewayFetches() const { return int(core.log.calls.count(u"gateways.fetchGateways"_s)); }

    QTemporaryDir runtime;
    ManualClock clock;
    RecordingCore core{clock};
    QQmlEngine engine;
    SystemSleepMonitorProtocol sleepMonitor;
    DesktopRemoteNotificationRegistrar registrar;
    RecordingAppearanceManager appearance;
    MacOSVpnApp shell{core.context, engine, clock, sleepMonitor, registrar, appearance};
    // The socket lives in the test's temporary folder, so no other instance's socket is touched.
    SingleInstance instance{runtime.filePath(u"varnhold.socket"_s)};
};
} // namespace

TEST_F(ShellWindowTest, TheMainWindowHasItsSizeItsMinimumAndTheTabBar)
{
    launch();
    EXPECT_EQ(window()->title(), u"Varnhold"_s);
    EXPECT_EQ(window()->size(), QSize(768, 689));
    EXPECT_EQ(window()->minimumSize(), QSize(768, 689));
    EXPECT_EQ(AppContext::current(), &core.context);
    // Launching fetches the gateways exactly once.
    EXPECT_EQ(gatewayFetches(), 1);

    QQuickItem *tabBar = nullptr;
    // The assignment inside the lambda keeps the found tab bar for the lookups below.
    ASSERT_TRUE(waitUntil([&] { return (tabBar = findItem(window()->contentItem(), u"tabBar"_s)); }));
    const QQuickItem *spinner = findItem(window()->contentItem(), u"rootSpinner"_s);
    // The root spinner, if it exists at all, is hidden by the time the tab bar is there.
    EXPECT_TRUE(!spinner || !spinner->isVisible());
    const auto shown = [&](const QString &name) {
        QQuickItem *screen = findItem(tabBar, name);
        return screen && screen->isVisible();
    };
    ASSERT_TRUE(waitUntil([&] { return shown(u"mapScreen"_s); }));
    EXPECT_FALSE(shown(u"settingsScreen"_s));

    // a tab picked elsewhere shows its screen
    const auto manager = core.context.resolve<TabBarManager>();
    // resolve hands out the same TabBarManager each time, so a tab set through it reaches the
    // window.
    EXPECT_EQ(manager, core.context.resolve<TabBarManager>());
    manager->setCurrentTab(Tab::settings);
    ASSERT_TRUE(waitUntil([&] { return shown(u"settingsScreen"_s); }));
    EXPECT_FALSE(shown(u"mapScreen"_s));

    // The screenshot is saved under VARNHOLD_SCREENSHOT_DIR, which is created first if missing.
    const QImage picture = window()->grabWindow();
    QDir().mkpath(QStringLiteral(VARNHOLD_SCREENSHOT_DIR));
    EXPECT_TRUE(picture.save(QDir(QStringLiteral(VARNHOLD_SCREENSHOT_DIR)).filePath(u"main-window.png"_s)));
}

// The first frame, the tab bar over the map, is made without QtQuick.Controls: its style, theme
// and helpers would cost the start more than anything in that frame needs.
TEST_F(ShellWindowTest, TheFirstFrameImportsNoQuickControls)
{
    // Recording starts before the first-frame modules are imported, so their lookups are counted
    // too.
    ModuleLookups lookups(engine);
    ScreenLoader(engine).importModules(MacOSVpnApp::firstFrameModules());  // as the application does first
    shell.launch();
    ASSERT_NE(window(), nullptr);
    std::optional<QStringList> beforeTheMap;
    QObject frames;
    // afterAnimating fires every frame. The first frame that shows the map snapshots the lookups
    // so far, and later frames leave the snapshot alone.
    QObject::connect(window(), &QQuickWindow::afterAnimating, &frames, [&] {
        QQuickItem *map = findItem(window()->contentItem(), u"mapScreen"_s);
        if (!beforeTheMap && map && map->isVisible())
            beforeTheMap = lookups.qmldirs();
    });
    ASSERT_TRUE(waitUntil([&] { return beforeTheMap.has_value(); })) << "no frame showed the map";
    // Matches Controls under QtQuick with or without a version, e.g. /QtQuick/Controls/ and
    // /QtQuick.2/Controls.
    const QRegularExpression controls(u"/QtQuick(\\.\\d+)*/Controls[./]"_s);
    const QStringList controlsLookups = beforeTheMap->filter(controls);
    EXPECT_TRUE(controlsLookups.isEmpty()) << "looked for " << controlsLookups.first().toStdString();
    // A Templates lookup proves the interceptor saw lookups at all, so an empty Controls list does
    // not come from recording nothing.
    EXPECT_FALSE(beforeTheMap->filter(u"/QtQuick/Templates/"_s).isEmpty()) << "no module lookups were seen";
}

TEST_F(ShellWindowTest, InArabicTheWholeWindowReadsRightToLeft)
{
    // The scope is opened before launch, so the window is built under a right-to-left language.
    PreferredLanguagesScope arabic({u"ar"_s});
    launch();
    QQuickItem *map = nullptr;
    QQuickItem *settings = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        // Tab buttons are named after their icons: the globe is the map tab and the gear is the
        // settings tab.
        map = findItem(window()->contentItem(), u"tabButton-globe.americas.fill"_s);
        settings = findItem(window()->contentItem(), u"tabButton-gear"_s);
        return map && settings;
    }));
    // the first tab stands rightmost
    EXPECT_GT(map->mapToScene({}).x(), settings->mapToScene({}).x());
}

// A popup lies in a layer over the root, outside every screen: it takes the palette's colours and
// mirrors with the language too.
TEST_F(ShellWindowTest, APopupOfTheMainWindowFollowsTheAppearanceAndTheLanguage)
{
    PreferredLanguagesScope arabic({u"ar"_s});
    launch();
    Palette &palette = Palette::application();
    // Dark is set before the popup exists; it is set back to light at the end so later tests start
    // from the light palette.
    palette.setDark(true);
    QQmlComponent component(&engine);
    // The label asks for left alignment. It must still land on the leading side, which is the
    // right in Arabic, so the mirroring comes from the layer the popup lies in.
    component.setData(R"(
        import QtQuick
        import QtQuick.Controls
        Popup {
            Label { objectName: "popupLabel"; width: 300; text: "Text"; horizontalAlignment: Text.AlignLeft }
        })",
                      QUrl());
    const std::unique_ptr<QObject> popup(component.create());
    ASSERT_TRUE(popup) << component.errorString().toStdString();
    // Parenting to the main window's content item places the popup in that window's layer over the
    // root.
    popup->setProperty("parent", QVariant::fromValue(window()->contentItem()));
    QMetaObject::invokeMethod(popup.get(), "open");
    ASSERT_TRUE(waitUntil([&] { return popup->property("opened").toBool(); }));
    const QQuickItem *label = findItem(popup->property("contentItem").value<QQuickItem *>(), u"popupLabel"_s);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(PopupLook::background(label), palette.colors().popupBackground);
    EXPECT_TRUE(PopupLook::onLeadingSide(label, PopupLook::popupOf(label), true));
    palette.setDark(false);
}

TEST_F(ShellWindowTest, ClosingWithoutATrayIconMinimisesTheWindow)
{
    launch();
    window()->close();
    // Close is handled once events are pumped. With no tray icon the window stays visible and
    // minimised rather than hidden.
    pumpEvents();
    EXPECT_TRUE(window()->isVisible());
    EXPECT_TRUE(window()->windowStates() & Qt::WindowMinimized);
}

TEST_F(ShellWindowTest, ClosingWithATrayIconHidesAndAReopenRunsTheContentHooksAgain)
{
    ShownMenuBar menuBar;
    shell.setMenuBar(&menuBar);
    launch();
    window()->close();
    pumpEvents();
    // With a tray icon, close hides the window, and the fetch count stays at 1, so hiding alone
    // runs no content hook.
    EXPECT_FALSE(window()->isVisible());
    EXPECT_EQ(gatewayFetches(), 1);

    // An empty message, as from a later launch without URLs, reopens the window and runs the hooks
    // again, which makes the second fetch.
    shell.handleInstanceMessage({});
    ASSERT_TRUE(waitUntil([&] { return window()->isVisible(); }));
    pumpEvents();
    EXPECT_EQ(gatewayFetches(), 2);
    EXPECT_EQ(window()->objectName(), u"mainWindow"_s);
}

// A main window that never shows a frame (unmapped, minimised, on another workspace, left undrawn
// by the compositor) still gets its tray icon about a second after launch: the user's way in.
TEST_F(ShellWindowTest, TheTrayIconComesASecondAfterLaunchEvenWhenTheWindowNeverShowsAFrame)
{
    ShownMenuBar menuBar;
    shell.setMenuBar(&menuBar);
    shell.launch();
    ASSERT_NE(window(), nullptr);
    int frames = 0;
    // DirectConnection counts frames where frameSwapped is emitted, which may be the render
    // thread.
    QObject::connect(window(), &QQuickWindow::frameSwapped, window(), [&frames] { ++frames; }, Qt::DirectConnection);
    window()->hide();  // before the event loop could expose it

    // 300 ms plus 699 ms is 999 ms, still short of the set-up. The next 1 ms reaches 1000 ms and
    // runs it once from the clock alone, with no frame ever drawn.
    clock.advance(300ms);
    pumpEvents();
    EXPECT_EQ(menuBar.setups, 0);  // the set-up is asked for and waits for a frame
    clock.advance(699ms);
    EXPECT_EQ(menuBar.setups, 0);
    clock.advance(1ms);
    EXPECT_EQ(menuBar.setups, 1);
    EXPECT_EQ(frames, 0);
}

// Windows made after the main one (the popover, the tray's menu) come later in the application's
// list: none of them may take the main window's place when it is shown again.
TEST_F(ShellWindowTest, WindowsMadeLaterNeverTakeTheMainWindowsPlace)
{
    ShownMenuBar menuBar;
    shell.setMenuBar(&menuBar);
    launch();
    QQuickWindow popover;
    popover.setObjectName(u"statusBarPopover"_s);
    // A frameless tool window shown like the status bar's popover, so it is a visible window after
    // the main one in the list.
    popover.setFlags(Qt::Tool | Qt::FramelessWindowHint);
    popover.show();
    QWindow menu;
    menu.setFlags(Qt::Popup);
    // create() gives the popup menu a native window without showing it.
    menu.create();
    QPointer<QQuickWindow> main = window();
    // QPointer turns a destroyed main window into false, and a non-null handle() means its native
    // window was kept while hidden.
    const auto hiddenNotDestroyed = [&] { return main && !main->isVisible() && main->handle(); };

    const InstanceMessage laterLaunch;
    const InstanceMessage signInCallback{{QUrl(u"varnhold://auth?status=done&exchange_token=abc"_s)}, {}};
    // Each pass closes the main window and reopens it: first a later launch, then a sign-in
    // callback, then a later launch again.
    for (const InstanceMessage *reopen : {&laterLaunch, &signInCallback, &laterLaunch}) {
        SCOPED_TRACE(reopen->urls.isEmpty() ? "a later launch" : "a sign-in callback");
        main->close();
        pumpEvents();
        ASSERT_TRUE(hiddenNotDestroyed());
        shell.handleInstanceMessage(*reopen);
        ASSERT_TRUE(waitUntil([&] { return main && main->isVisible(); }));
        pumpEvents();
        EXPECT_TRUE(main->isVisible());
        // After each reopen MainWindowRule still identifies the original window, and the popover
        // and menu keep their own names rather than taking the main one.
        EXPECT_EQ(MainWindowRule::identified(), main.data());
        EXPECT_EQ(popover.objectName(), u"statusBarPopover"_s);
        EXPECT_TRUE(menu.objectName().isEmpty());
    }
    main->close();
    pumpEvents();
    EXPECT_TRUE(hiddenNotDestroyed());
}

TEST_F(ShellWindowTest, ALaterLaunchHandsItsCallbackUrlAndTokenToTheRunningInstance)
{
    launch();
    ASSERT_TRUE(instance.listen());
    const QString callback = u"varnhold://auth?status=done&exchange_token=abc"_s;

    // The https URL is dropped and only the varnhold one is handled, so exactly one
    // handleAuthCallback is logged for both launches.
    for (const QString &url : {u"https://auth?status=done&exchange_token=abc"_s, callback}) {
        QProcess later;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Points the later process at the test's socket folder, where the running instance
        // listens.
        environment.insert(u"XDG_RUNTIME_DIR"_s, runtime.path());
        environment.insert(u"XDG_ACTIVATION_TOKEN"_s, u"token-42"_s);
        // a display nobody serves: a launch that hands over never reaches it, nor asks it for a renderer
        environment.insert(u"QT_QPA_PLATFORM"_s, u"xcb"_s);
        environment.insert(u"DISPLAY"_s, u":65000"_s);
        later.setProcessEnvironment(environment);
        later.start(QStringLiteral(VARNHOLD_APP_PATH), {url});
        // Each later process must end on its own within 10 s, normally, with code 0 and nothing
        // written to stderr.
        ASSERT_TRUE(waitUntil([&] { return later.state() == QProcess::NotRunning; }, 10s));
        EXPECT_EQ(later.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(later.exitCode(), 0);
        EXPECT_EQ(later.readAllStandardError(), QByteArray());
    }
    ASSERT_TRUE(waitUntil([&] { return core.log.calls.contains(u"auth.handleAuthCallback "_s + callback); }));
    EXPECT_EQ(core.log.calls.filter(u"auth.handleAuthCallback"_s).size(), 1);
    // The handed-over token ends up in this process's own environment.
    EXPECT_EQ(qgetenv("XDG_ACTIVATION_TOKEN"), "token-42");
}

TEST_F(ShellWindowTest, TheRunningInstanceDropsForeignSchemesAndOversizedMessages)
{
    launch();
    ASSERT_TRUE(instance.listen());
    // Each message goes over its own connection: connect, write, wait up to 1 s for the bytes to
    // leave, then disconnect.
    const auto send = [&](const QByteArray &bytes) {
        QLocalSocket socket;
        socket.connectToServer(instance.socketPath());
        ASSERT_TRUE(socket.waitForConnected(1000));
        socket.write(bytes);
        socket.waitForBytesWritten(1000);
        socket.disconnectFromServer();
    };
    send(InstanceMessage{{QUrl(u"https://auth?status=done&exchange_token=abc"_s)}, {}}.encode());
    QByteArray huge = InstanceMessage{{QUrl(u"varnhold://auth?status=done&exchange_token=abc"_s)}, {}}.encode();
    // Adding kMaximumMessageSize spaces pushes the message past the limit even though it carries
    // the application's own URL.
    huge.append(QByteArray(SingleInstance::kMaximumMessageSize, ' '));
    send(huge);
    // a good message after them arrives alone
    const QString callback = u"varnhold://auth?status=done&exchange_token=def"_s;
    send(InstanceMessage{{QUrl(callback)}, {}}.encode());
    ASSERT_TRUE(waitUntil([&] { return core.log.calls.contains(u"auth.handleAuthCallback "_s + callback); }));
    // Only the last message is handled: the foreign scheme and the oversized one leave no call
    // behind.
    EXPECT_EQ(core.log.calls.filter(u"auth.handleAuthCallback"_s).size(), 1);
}

TEST(SingleInstance, AStaleSocketIsReplaced)
{
    QTemporaryDir runtime;
    const QString path = runtime.filePath(u"varnhold.socket"_s);
    {
        SingleInstance first(path);
        // A second listen on a socket that is in use fails.
        ASSERT_TRUE(first.listen());
        SingleInstance second(path);
        EXPECT_FALSE(second.listen());
    }
    // a crashed instance leaves its socket file behind
    QFile stale(path);
    // An empty file at the socket path stands in for what a crashed instance leaves behind. A new
    // instance listens over it, while the next one still cannot.
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.close();
    SingleInstance next(path);
    EXPECT_TRUE(next.listen());
    SingleInstance after(path);
    EXPECT_FALSE(after.listen());
}

TEST(Application, QuitsCleanlyOnSigtermAndHandsLaterLaunchesOn)
{
    QTemporaryDir runtime;
    const QString socket = runtime.filePath(u"varnhold.socket"_s);
    // Nothing outside the test's folder: no service (a closed loopback port), no session bus,
    // no tunnel, the test's own settings and data.
    QFile runConfiguration(runtime.filePath(u"run-config.json"_s));
    ASSERT_TRUE(runConfiguration.open(QIODevice::WriteOnly));
    // Every address points at port 9 on loopback, which nothing serves, and the VPN backend is
    // simulated.
    runConfiguration.write(R"({"API_GATEWAY_URL": "https://127.0.0.1:9",
                              "WEBSOCKET_URL": "wss://127.0.0.1:9/ws",
                              "REMOTE_CONFIG_URL": "https://127.0.0.1:9/remote-config",
                              "DOWNLOADS_HOST": "127.0.0.1:9",
                              "CONNECTIVITY_PROBES": ["http://127.0.0.1:9", "http://127.0.0.1:9", "http://127.0.0.1:9"],
                              "SYSTEM_VPN_BACKEND": "simulated"})");
    runConfiguration.close();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"XDG_RUNTIME_DIR"_s, runtime.path());
    environment.insert(u"HOME"_s, runtime.path());
    // Config, data and cache folders go under the runtime folder, named after the lowercased
    // variable, e.g. xdg_config_home.
    for (const QString &home : {u"XDG_CONFIG_HOME"_s, u"XDG_DATA_HOME"_s, u"XDG_CACHE_HOME"_s})
        environment.insert(home, runtime.filePath(home.toLower()));
    // The session bus address points at a path with nothing there.
    environment.insert(u"DBUS_SESSION_BUS_ADDRESS"_s, u"unix:path="_s + runtime.filePath(u"no-bus"_s));
    environment.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    environment.insert(u"VARNHOLD_RUN_CONFIG"_s, runConfiguration.fileName());
    QProcess running;
    running.setProcessEnvironment(environment);
    running.start(QStringLiteral(VARNHOLD_APP_PATH));
    // The socket file appearing shows the running application is listening. On a timeout, its
    // stderr is printed.
    ASSERT_TRUE(waitUntil([&] { return QFile::exists(socket); }, 10s)) << running.readAllStandardError().toStdString();

    QProcess later;
    later.setProcessEnvironment(environment);
    // A second launch with the same environment hands over and exits 0, while the first keeps
    // running.
    later.start(QStringLiteral(VARNHOLD_APP_PATH));
    ASSERT_TRUE(waitUntil([&] { return later.state() == QProcess::NotRunning; }, 10s));
    EXPECT_EQ(later.exitCode(), 0);
    EXPECT_EQ(running.state(), QProcess::Running);

    running.terminate();  // SIGTERM
    ASSERT_TRUE(waitUntil([&] { return running.state() == QProcess::NotRunning; }, 10s));
    // A normal exit with code 0, not a crash exit, shows SIGTERM was handled by the application
    // instead of ending it outright.
    EXPECT_EQ(running.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(running.exitCode(), 0);
    EXPECT_FALSE(QFile::exists(socket));  // the server was closed on the way out
}
