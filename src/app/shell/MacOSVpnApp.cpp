/*
 * Wires the application together and drives its start. The constructor builds the delegate bridge,
 * the screen loader and the screen builders over one container, adds the shell's services and only
 * then makes the container current. launch runs the delegate's finish-launching step and opens the
 * main window. Each time the window becomes visible, the appearance is applied, the gateways are
 * fetched and the main-window set-up is queued, while the first drawn frame releases the menu
 * bar's set-up. Later launches arrive through handleInstanceMessage.
 */
#include "app/shell/MacOSVpnApp.h"

#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScreen>

#include "app/controls/Fonts.h"
#include "app/scenes/testtools/DebugPanel.h"
#include "app/screen/FirstFrameWatch.h"
#include "app/screen/PlatformLook.h"
#include "app/shell/InstanceMessage.h"
#include "app/shell/ShellRegistrations.h"
#include "app/window/MainWindowRule.h"
#include "app/window/MenuBarProtocol.h"
#include "core/container/AppContext.h"
#include "platform/loginitem/AutoLaunchControlManager.h"

// Members are initialised in declaration order, so every builder handed to another is already
// made. The window-setup lambda reads m_menuBar when it is called, so a menu bar given later
// through setMenuBar is seen.
MacOSVpnApp::MacOSVpnApp(AppContext &appContext, QQmlEngine &engine, Clock &clock,
                         SystemSleepMonitorProtocol &sleepMonitor,
                         RemoteNotificationRegistrarProtocol &notificationRegistrar,
                         AppearanceSettingsManagerProtocol &appearance, QObject *parent)
    : QObject(parent)
    , m_appContext(appContext)
    , m_clock(clock)
    , m_appDelegate(clock, sleepMonitor, notificationRegistrar)
    , m_menuBarAfterFirstFrame(clock)
    , m_loader(engine)
    , m_contactUsBuilder(appContext, m_loader, clock)
    , m_tokenDebugBuilder(appContext, m_loader, clock)
    , m_gatewaySelectorBuilder(appContext, m_loader)
    , m_mapBuilder(appContext, m_loader, clock, {m_tokenDebugBuilder, m_gatewaySelectorBuilder, DebugPanel::kView})
    , m_statisticsBuilder(appContext, m_loader, clock)
    , m_profileBuilder(appContext, m_loader, clock, m_contactUsBuilder)
    , m_settingsBuilder(appContext, m_loader, appearance, AutoLaunchControlManager::shared())
    , m_rootBuilder(m_loader, TabBarBuilder(appContext, m_loader, m_mapBuilder, m_statisticsBuilder, m_profileBuilder,
                                            m_settingsBuilder))
    , m_windowSetup([this] { return m_menuBar && m_menuBar->isStatusItemShown(); })
{
    m_appDelegate.setAppearanceSettingsManager(&appearance);
    registerMacOSSpecificServices(m_appContext, m_clock);
    // last: everything that reaches services without a passed container relies on it
    AppContext::setCurrent(&m_appContext);
}

// The window and its scene go before the container stops being current; the current container is
// cleared only while it is still this one, so a container made current by someone else stays in
// place.
MacOSVpnApp::~MacOSVpnApp()
{
    m_window.reset();
    if (AppContext::current() == &m_appContext)
        AppContext::setCurrent(nullptr);
}

// Built on the first call, which the first visibility of the window makes through contentAppeared.
AppManager &MacOSVpnApp::appManager()
{
    if (!m_appManager)
        m_appManager = std::make_unique<AppManager>(m_appContext, m_clock);
    return *m_appManager;
}

// The delegate only ever sees the wrapper, so its status-bar set-up waits for the first frame or
// the wrapper's deadline; m_menuBar itself serves the close check.
void MacOSVpnApp::setMenuBar(MenuBarProtocol *menuBar)
{
    m_menuBar = menuBar;
    m_menuBarAfterFirstFrame.setMenuBar(menuBar);
    m_appDelegate.setMenuBar(&m_menuBarAfterFirstFrame);
}

QStringList MacOSVpnApp::firstFrameViews()
{
    return {RootBuilder::kView, TabBarBuilder::kView, MapBuilder::kView};
}

QStringList MacOSVpnApp::firstFrameModules()
{
    // not QtQuick.Controls: the first frame draws without it, and its style would cost the start;
    // what uses it imports it when made
    return {QStringLiteral("QtQuick"), QStringLiteral("QtQuick.Layouts"), QStringLiteral("QtQuick.Templates"),
            QStringLiteral("QtQuick.Window"), QStringLiteral("RouterModifier"), QStringLiteral("Varnhold"),
            QStringLiteral("Varnhold.Resources")};
}

void MacOSVpnApp::launch()
{
    m_appDelegate.applicationDidFinishLaunching();
    openWindow();
}

void MacOSVpnApp::handleInstanceMessage(const InstanceMessage &message)
{
    // Wayland's activation reads the token of the launch that asked from the environment
    if (!message.activationToken.isEmpty())
        qputenv("XDG_ACTIVATION_TOKEN", message.activationToken);
    // A launch without URLs, as a plain second start, reopens; URLs go to the delegate to be
    // opened.
    if (message.urls.isEmpty())
        m_appDelegate.applicationShouldHandleReopen();
    else
        m_appDelegate.applicationOpenUrls(message.urls);
}

void MacOSVpnApp::openWindow()
{
    // before the window exists (a worker may be adding them: this waits for it): a face added
    // later makes it drop its fonts and lay out every text again before its first frame
    Fonts::family();
    m_window = std::make_unique<QQuickWindow>();
    QQuickWindow &window = *m_window;
    window.setTitle(MainWindowRule::kTitle);
    window.setMinimumSize({kWindowWidth, kWindowHeight});
    window.resize(kWindowWidth, kWindowHeight);
    // Without a screen the position is left to the platform. With an available area of 1920x1080
    // at the origin, the centre is (959, 539), and the window goes to (575, 195), since 689 / 2 is
    // 344.
    if (const QScreen *screen = window.screen()) {
        const QRect available = screen->availableGeometry();
        window.setPosition(available.center() - QPoint(kWindowWidth / 2, kWindowHeight / 2));
    }
    // When the root view cannot be made, the window still shows, empty.
    if (QQuickItem *content = m_rootBuilder.build()) {
        // The QObject parent owns the content and the item parent draws it, so it goes with the
        // window's content item.
        content->setParent(window.contentItem());
        content->setParentItem(window.contentItem());
        const auto fill = [content, &window] { content->setSize(window.size()); };
        connect(&window, &QWindow::widthChanged, content, fill);
        connect(&window, &QWindow::heightChanged, content, fill);
        fill();
        // the popups lie over the root, outside it: the whole window mirrors
        PlatformLook::application().follow(window, *qmlEngine(content));
    }
    // The first drawn frame lets a menu bar set-up that was asked for earlier run.
    new FirstFrameWatch(*window.contentItem(), [this] { m_menuBarAfterFirstFrame.firstFrameShown(); });
    // This runs on every showing, not only the first: the gateways are fetched again each time,
    // and the window set-up ignores a window it has configured already.
    connect(&window, &QWindow::visibleChanged, this, [this](bool visible) {
        if (visible)
            contentAppeared();
    });
    window.show();
}

void MacOSVpnApp::contentAppeared()
{
    m_appDelegate.setupAppAppearance();
    appManager().fetchGateways();
    m_windowSetup.setupWindowProperties(*m_window);
}
