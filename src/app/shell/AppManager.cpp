/*
 * Runs the start-up gateway fetch and publishes readiness and an error text through change
 * signals. The fetch runs as a detached coroutine that holds a QPointer to the manager and checks
 * it after each wait, so a destroyed manager ends the sequence there. A failed fetch still gives
 * readiness when a current gateway is stored; otherwise the error is set and readiness stays
 * false. After a successful fetch, tokens refresh when due, the activation state is handled when
 * authorised, and then the manager turns ready.
 */
#include "app/shell/AppManager.h"

#include "app/shell/RefreshIfDue.h"
#include "app/shell/services/ShellAuthServiceProtocol.h"
#include "app/shell/ShellLog.h"
#include "core/account/StateServiceProtocol.h"
#include "foundation/async/StartDetached.h"
#include "core/container/AppContext.h"
#include "core/gateway/GatewayServiceProtocol.h"
#include "core/model/VPNError.h"
#include "core/settings/UserDefaultsStorageProtocol.h"
#include "core/tokens/TokenRefreshSchedulerProtocol.h"

AppManager::AppManager(AppContext &appContext, Clock &clock, QObject *parent)
    : QObject(parent)
    , m_appContext(appContext)
    , m_clock(clock)
{
}

void AppManager::fetchGateways()
{
    // The gateway service is resolved now and passed by reference; the manager itself goes as a
    // QPointer.
    startDetached(startUp(this, *m_appContext.resolve<GatewayServiceProtocol>()), this, "start-up gateway fetch");
}

QCoro::Task<> AppManager::startUp(QPointer<AppManager> self, GatewayServiceProtocol &gateways)
{
    std::optional<QString> failure;
    try {
        co_await gateways.fetchGateways();
    } catch (...) {
        // Any exception is turned into text, so every failure takes the same path below.
        failure = describeError(std::current_exception());
    }
    if (!self)
        co_return;
    AppContext &context = self->m_appContext;
    Clock &clock = self->m_clock;
    if (failure) {
        qCWarning(lcShell) << "gateway list unavailable:" << *failure;
        // A stored current gateway lets the app go on without a fresh list, so no error is set.
        if (context.resolve<UserDefaultsStorageProtocol>()->currentGateway()) {
            self->setReady(true);
        } else {
            self->setError(*failure);
            self->setReady(false);
        }
        co_return;
    }
    TokenRefreshSchedulerProtocol &scheduler = *context.resolve<TokenRefreshSchedulerProtocol>();
    co_await refreshTokensIfDue(scheduler, clock);
    if (!self)
        co_return;
    if (context.resolve<ShellAuthServiceProtocol>()->isAuthorized()) {
        StateServiceProtocol &stateService = *context.resolve<StateServiceProtocol>();
        co_await stateService.handleAppActivation();
    }
    if (self)
        self->setReady(true);
}

void AppManager::setReady(bool ready)
{
    // Repeating a value emits nothing; each signal marks a real change.
    if (m_isReady == ready)
        return;
    m_isReady = ready;
    emit isReadyChanged();
}

void AppManager::setError(const QString &error)
{
    if (m_error == error)
        return;
    m_error = error;
    emit errorChanged();
}
