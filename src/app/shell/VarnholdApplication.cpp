#include "app/shell/VarnholdApplication.h"

#include <QQuickWindow>
#include <QSslConfiguration>
#include <QSystemTrayIcon>
#include <QThreadPool>
#include <utility>

#include "app/alerts/CustomAlertManager.h"
#include "app/alerts/ReportingUrlOpener.h"
#include "app/controls/Fonts.h"
#include "app/scenes/map/MapPopoverViewModel.h"
#include "app/shell/ShellLog.h"
#include "app/shell/ShellRegistrations.h"
#include "app/shell/SingleInstance.h"
#include "core/container/CoreRegistrations.h"
#include "platform/display/RendererChoice.h"
#include "platform/notifications/RemoteNotificationRegistrar.h"
#include "resources/assets/Palette.h"
#include "router/modifier/RouterWebLinkModifier.h"

namespace {
// Starts compiling `views` on the engine's loading thread, their modules imported first so that
// the thread does not wait for this one while the container is made; the loader keeps what they compiled.
std::unique_ptr<ScreenLoader> preloading(QQmlEngine &engine, const QStringList &modules, const QStringList &views)
{
    engine.addImportPath(QStringLiteral("qrc:/"));  // where QML modules of this Qt version live
    auto loader = std::make_unique<ScreenLoader>(engine);
    // the container's first API session would load the TLS backend on this thread; a worker
    // loads it while this thread waits for the modules
    QThreadPool::globalInstance()->start([] { QSslConfiguration::defaultConfiguration(); });
    // and another sets up the font database with the built-in faces (fontconfig's first scan is
    // most of it); the window waits for it before it is made
    QThreadPool::globalInstance()->start([] { Fonts::family(); });
    loader->importModules(modules);
    loader->preload(views);
    return loader;
}

// The scene graph takes its renderer when it makes the first window.
void useRendererOfThisProcess()
{
    static bool used = false;
    if (std::exchange(used, true))
        return;
    const RendererChoice &choice = RendererChoice::ofThisProcess();
    if (choice.software)
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    qCInfo(lcShell).noquote() << "drawing with" << choice.reason;
}

std::unique_ptr<AppContext> registeredContainer(PlatformLayers layers)
{
    // a page the desktop cannot open is said in the window, not only on the console
    layers.urlOpener = [desktop = std::move(layers.urlOpener)] {
        return std::make_unique<ReportingUrlOpener>(desktop(), CustomAlertManager::shared());
    };
    auto context = std::make_unique<AppContext>();
    registerCoreServices(*context, std::move(layers));
    registerShellAuthService(*context);
    return context;
}
} // namespace

VarnholdApplication::VarnholdApplication(PlatformLayers layers, Desktop desktop)
    : m_firstFrameViews(preloading(m_engine, MacOSVpnApp::firstFrameModules(), MacOSVpnApp::firstFrameViews()))
    , m_context(registeredContainer(std::move(layers)))
    , m_activationPolicy(m_taskbarPresence, [] { return QSystemTrayIcon::isSystemTrayAvailable(); })
    , m_appearance(m_colorScheme, m_activationPolicy, Palette::application())
    , m_menuBar(*m_context, m_engine, m_appearance, {m_colorScheme, m_activationPolicy, m_taskbarPresence, desktop.clock},
                std::move(desktop.makeStatusItem),
                [this, &clock = desktop.clock] {
                    return MapPopoverViewModel::make(*m_context, clock, m_shell.tokenDebugBuilder());
                },
                MapPopoverViewModel::kPanelView)
    , m_shell(*m_context, m_engine, desktop.clock, m_sleepMonitor,
              *m_context->resolve<RemoteNotificationRegistrarProtocol>(), m_appearance)
{
    m_shell.setMenuBar(&m_menuBar);
    // the screens' web links open through the same opener as the sign-in pages
    RouterWebLinkModifier::setUrlOpener(m_context->resolve<UrlOpenerProtocol>().get());
}

VarnholdApplication::~VarnholdApplication()
{
    RouterWebLinkModifier::setUrlOpener(nullptr);
}

void VarnholdApplication::launch()
{
    useRendererOfThisProcess();
    m_shell.launch();
}

void VarnholdApplication::takeLaunchesFrom(SingleInstance &instance)
{
    QObject::connect(&instance, &SingleInstance::messageReceived, &m_shell, &MacOSVpnApp::handleInstanceMessage);
}
