/*
 * Turns application life-cycle events into start-up and refresh sequences on services resolved
 * from the current AppContext at each step. Launch configures the hosted client, builds the push
 * service, syncs tokens and starts detached tasks for pause resumption, the remote configuration
 * fetch and a delayed status bar. Activations that arrive before launch collapse into one flag,
 * which is replayed once launch ends. Becoming active, waking and reopening each start a detached
 * coroutine that refreshes the tokens when due and then the account state, with some waits watched
 * so they end when the container goes. Opened URLs are tried as sign-in callbacks in order.
 */
#include "app/shell/AppDelegateBridge.h"

#include <QGuiApplication>
#include <QPointer>
#include <QTextStream>
#include <QWindow>
#include <functional>

#include "app/window/MainWindowRule.h"
#include "app/window/MenuBarProtocol.h"
#include "app/shell/RefreshIfDue.h"
#include "app/shell/services/ShellAuthServiceProtocol.h"
#include "app/shell/ShellLog.h"
#include "core/account/StateServiceProtocol.h"
#include "foundation/async/StartDetached.h"
#include "foundation/clock/Clock.h"
#include "core/container/AppContext.h"
#include "core/notifications/PushNotificationService.h"
#include "core/remoteconfig/RemoteConfigService.h"
#include "core/settings/UserDefaultsStorageProtocol.h"
#include "core/tokens/TokenRefreshSchedulerProtocol.h"
#include "core/vpn/VPNConnectionServiceProtocol.h"
#include "platform/appevents/ApplicationEvents.h"
#include "platform/hosted/HostedClient.h"
#include "platform/notifications/RemoteNotificationRegistrar.h"
#include "platform/power/SystemSleepMonitorProtocol.h"

using namespace SettingsEntity;

namespace {
AppContext &context()
{
    // Every service below comes from whichever container is current at the moment of the call, not
    // at construction.
    return *AppContext::current();
}

template <typename T>
std::shared_ptr<T> service()
{
    return context().resolve<T>();
}

// Services go into locals before each co_await: g++ 12 mishandles temporaries in its operand.
// The locals are references: a task in flight must not keep a service past its container.
QCoro::Task<> resumePauseIfExpired()
{
    VPNConnectionServiceProtocol &connection = *service<VPNConnectionServiceProtocol>();
    co_await connection.checkAndResumePauseIfExpired();
}

QCoro::Task<> fetchRemoteConfiguration()
{
    RemoteConfigServiceProtocol &remoteConfig = *service<RemoteConfigServiceProtocol>();
    try {
        co_await remoteConfig.fetchAndActivate();
    } catch (const std::exception &) {
        // A failed fetch ends only this task with a printed line; launch is not held back by it.
        QTextStream(stdout) << QStringLiteral("❗️FAIL TO FETCH AND ACTIVATE REMOTE CONFIGURATION❗️\n");
    }
}

// The container the services of a task are resolved from: its waits end with ContainerGone once
// that has gone.
ContainerWatch containerWatch()
{
    return ContainerWatch(context().lifetimeOwner());
}

// Refreshes the tokens when due, then the account state through `step`.
QCoro::Task<> refreshThenState(Clock &clock, QCoro::Task<> (StateServiceProtocol::*step)())
{
    TokenRefreshSchedulerProtocol &scheduler = *service<TokenRefreshSchedulerProtocol>();
    // The state service is resolved only after this wait, from whichever container is current
    // then.
    co_await watched(containerWatch(), refreshTokensIfDue(scheduler, clock));
    StateServiceProtocol &state = *service<StateServiceProtocol>();
    co_await (state.*step)();
}

QCoro::Task<> refreshOnBecameActive(Clock &clock)
{
    // Tokens are synced at once, before the refresh task is made.
    service<ShellAuthServiceProtocol>()->syncTokens();
    return refreshThenState(clock, &StateServiceProtocol::refreshStateOnAppBecameActive);
}

QCoro::Task<> refreshAndActivate(Clock &clock)
{
    return refreshThenState(clock, &StateServiceProtocol::handleAppActivation);
}

QCoro::Task<> refreshAfterWake(Clock &clock)
{
    VPNConnectionServiceProtocol &connection = *service<VPNConnectionServiceProtocol>();
    // On wake, pause resumption comes first, then the same refresh that reopening runs.
    co_await watched(containerWatch(), connection.checkAndResumePauseIfExpired());
    co_await refreshAndActivate(clock);
}

void raiseMainWindow()
{
    if (QWindow *window = MainWindowRule::identified())
        MainWindowRule::bringToFront(*window);
}

// Walks the URLs in order until the auth service accepts one; rejected or failing ones are skipped.
QCoro::Task<> handleAuthCallbacks(QList<QUrl> urls)
{
    // One watch, taken before the loop, covers the waits for all the URLs.
    const ContainerWatch watch = containerWatch();
    ShellAuthServiceProtocol &auth = *service<ShellAuthServiceProtocol>();
    for (const QUrl &url : urls) {
        try {
            const bool accepted = co_await watched(watch, auth.handleAuthCallback(url));
            if (accepted) {
                // The raise is queued to run later from the event loop; the first accepted URL
                // ends the walk, so with [rejected, accepted, third] the third is never tried.
                QMetaObject::invokeMethod(qApp, &raiseMainWindow, Qt::QueuedConnection);
                co_return;
            }
        } catch (const std::exception &error) {
            qCInfo(lcShell) << "sign-in callback failed:" << error.what();
        }
    }
}

QCoro::Task<> setupStatusBarLater(Clock &clock, QPointer<QObject> delegate, std::function<void()> setup)
{
    // The delay is tied to the delegate, and the check after it covers a delegate destroyed during
    // the 300 ms.
    co_await clock.sleep(AppDelegateBridge::kStatusBarDelay, delegate.data());
    if (delegate)
        setup();
}
} // namespace

AppDelegateBridge::AppDelegateBridge(Clock &clock, SystemSleepMonitorProtocol &sleepMonitor,
                                     RemoteNotificationRegistrarProtocol &notificationRegistrar, QObject *parent)
    : QObject(parent)
    , m_clock(clock)
{
    connect(&sleepMonitor, &SystemSleepMonitorProtocol::didWake, this, &AppDelegateBridge::handleSystemDidWake);
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        // Only the active state counts; every other state change is ignored.
        if (state == Qt::ApplicationActive)
            handleApplicationDidBecomeActive();
    });
    connect(&notificationRegistrar, &RemoteNotificationRegistrarProtocol::didRegister, this,
            &AppDelegateBridge::didRegisterForRemoteNotifications);
    connect(&notificationRegistrar, &RemoteNotificationRegistrarProtocol::didFailToRegister, this,
            &AppDelegateBridge::didFailToRegisterForRemoteNotifications);
}

void AppDelegateBridge::applicationDidFinishLaunching()
{
    HostedClient::configure();
    service<PushNotificationServiceProtocol>();  // built now, it acts on its own from here
    service<ShellAuthServiceProtocol>()->syncTokens();
    startDetached(resumePauseIfExpired(), this, "pause resumption at launch");
    startDetached(fetchRemoteConfiguration(), this, "remote configuration fetch");
    // setupStatusBar() does nothing until setMenuBar() has been given a menu bar.
    startDetached(setupStatusBarLater(m_clock, this, [this] { setupStatusBar(); }), this, "status bar set-up");
    // m_launched is set before the replay so the replayed activation is not parked again; exchange
    // clears the flag, so any number of early activations run once.
    m_launched = true;
    if (std::exchange(m_activationPending, false))
        handleApplicationDidBecomeActive();
}

void AppDelegateBridge::handleApplicationDidBecomeActive()
{
    if (!m_launched) {
        m_activationPending = true;
        return;
    }
    // The activation signal is emitted before the refresh task starts.
    emit ApplicationEvents::shared().didBecomeActive();
    startDetached(refreshOnBecameActive(m_clock), this, "refresh on activation");
}

void AppDelegateBridge::handleSystemDidWake()
{
    startDetached(refreshAfterWake(m_clock), this, "refresh after wake");
}

bool AppDelegateBridge::applicationShouldHandleReopen()
{
    const QList<QWindow *> candidates = MainWindowRule::candidates();
    // With no candidate window, true is returned and the refresh is not started.
    if (candidates.isEmpty())
        return true;
    // The first candidate is kept and every other candidate is closed before it is raised.
    MainWindowRule::closeAllBut(candidates, candidates.first());
    MainWindowRule::bringToFront(*candidates.first());
    startDetached(refreshAndActivate(m_clock), this, "refresh on reopen");
    return false;
}

void AppDelegateBridge::applicationOpenUrls(QList<QUrl> urls)
{
    const QList<QWindow *> candidates = MainWindowRule::candidates();
    // Extra main windows close before the callbacks run; an accepted callback later raises the one
    // that remains.
    if (!candidates.isEmpty())
        MainWindowRule::closeAllBut(candidates, candidates.first());
    startDetached(handleAuthCallbacks(std::move(urls)), this, "sign-in callbacks");
}

void AppDelegateBridge::applicationWillTerminate()
{
    // Only the scheduled token refresh is cancelled.
    service<TokenRefreshSchedulerProtocol>()->cancelScheduledRefresh();
}

void AppDelegateBridge::didRegisterForRemoteNotifications(const QByteArray &deviceToken)
{
    service<PushNotificationServiceProtocol>()->handleDeviceToken(deviceToken);
}

void AppDelegateBridge::didFailToRegisterForRemoteNotifications(const QString &error)
{
    service<PushNotificationServiceProtocol>()->handleDeviceTokenError(error);
}

void AppDelegateBridge::setupAppAppearance()
{
    if (!m_appearance)
        return;
    const auto settings = service<UserDefaultsStorageProtocol>();
    // The stored settings are converted through appTheme and iconLocation before they reach the
    // manager.
    m_appearance->setupTheme(appTheme(settings->appearance()));
    m_appearance->setupIconPlacement(iconLocation(settings->iconPlacement()));
}

void AppDelegateBridge::setupStatusBar()
{
    if (m_menuBar)
        m_menuBar->setupStatusBar();
}
