// The presses of the map screen and the panel turned into calls of the VPN engine. Each task
// keeps the services it calls and checks its view model after every wait: the attempt and the
// auto-connect question end when it has gone, every other task still makes its service calls.

#include <QPointer>

#include "app/scenes/map/MapLog.h"
#include "app/scenes/map/MapViewModel.h"
#include "app/scenes/map/SameLocation.h"
#include "foundation/async/StartDetached.h"
#include "core/auth/AuthServiceProtocol.h"
#include "foundation/clock/Clock.h"
#include "core/gateway/GatewayServiceProtocol.h"
#include "core/model/APIError.h"
#include "core/model/SystemTypes.h"
#include "core/model/VPNError.h"
#include "core/vpn/AutoConnectServiceProtocol.h"
#include "core/vpn/NetworkReachabilityServiceProtocol.h"
#include "core/vpn/VPNConnectionServiceProtocol.h"
#include "core/vpn/VPNStateServiceProtocol.h"
#include "text/TextCatalog.h"

using namespace std::chrono_literals;
using StateCase = VPNConnectionState::Case;

namespace {
// Between a cancel or a resume and the attempt that follows it.
constexpr auto settleBeforeConnecting = 500ms;

// Appends the description of the exception being handled to the text, so it is only called from
// inside catch handlers, where std::current_exception holds the caught error.
void logWithError(const QString &text)
{
    qCInfo(lcMap).noquote() << text + describeError(std::current_exception());
}

// The view model's tasks hold no service across a wait: a service a task kept would outlive its
// container, and with it the peers it holds by reference. After a wait, a task touches a service
// only while the view model (which holds its services) or the service itself is still there.
QCoro::Task<> disconnectFor(VPNConnectionServiceProtocol &connection, DisconnectReason reason)
{
    // Takes the reason by value and moves it into the call, so callers can pass a temporary such
    // as DisconnectReason::pause(mode).
    co_await connection.disconnect(std::move(reason));
}

QCoro::Task<> cancelCurrent(VPNConnectionServiceProtocol &connection)
{
    // Failures are logged and swallowed, so a detached cancel finishes quietly and a caller
    // awaiting this task never sees the error.
    try {
        co_await connection.cancelCurrentConnection();
    } catch (const std::exception &) {
        logWithError(QStringLiteral("Failed to cancel connection: "));
    }
}
} // namespace

// The camera moves first, then the panel's selection is written, and only then is the markers'
// connection state refreshed, after the selection has changed.
void MapViewModel::selectAndShow(const ServerObjectPtr &location)
{
    animateToServer(location);
    panel().selectedServer = location;
    updateAnnotationsConnectionState();
}

void MapViewModel::animateToServer(const ServerObjectPtr &server)
{
    // A null server, as when the fastest server is wanted, leaves the camera where it is.
    if (server)
        m_camera.animateToServer(server->cityCode(), m_output.mapAnnotations);
}

void MapViewModel::performConnection(ServerObjectPtr location, bool isFastest, LocationForConnect connectTo)
{
    // Runs the attempt as a detached task tied to this view model; the call returns before any
    // connect has happened.
    startDetached(connectionAttempt(std::move(location), isFastest, connectTo), this, "connection attempt");
}

QCoro::Task<> MapViewModel::connectionAttempt(ServerObjectPtr location, bool isFastest, LocationForConnect connectTo)
{
    // Guarded pointer checked after the connect: once it is null, the loop ends without reporting
    // anything.
    QPointer self(this);
    VPNConnectionServiceProtocol &connection = *m_services.vpnConnectionService;
    GatewayServiceProtocol &gateways = *m_services.gatewayService;
    // An unavailable server moves on to the next gateway; a gateway list that does not shrink
    // (the tunnel is connecting) would go round for ever, so at most one retry per gateway listed
    // at the first such answer.
    std::optional<qsizetype> retriesLeft;
    // Each pass is one connect; it returns on success or any non-API error and loops only for an
    // unavailable server with retries left. Example: two gateways listed at the first unavailable
    // answer give two retries, each dropping the current gateway, and a third such answer is
    // reported as an error with no title.
    for (;;) {
        std::optional<APIError> failure;
        try {
            co_await connection.connect(location, isFastest, connectTo);
            co_return;
        } catch (const APIError &error) {
            failure = error;
        } catch (const std::exception &) {
            co_return;  // not the service's refusal: the state says what happened
        }
        if (!self)
            co_return;
        std::optional<QString> title;
        switch (failure->code()) {
        case APIError::ErrorCode::connectionLimitReached:
            title = R::string().localizable().device_limit_reached().text();
            break;
        case APIError::ErrorCode::serverNotAvailable: {
            const qsizetype listed = gateways.availableGateways().size();
            if (!retriesLeft)
                retriesLeft = listed;
            // An empty gateway list stops the retries at once and the failure is reported.
            if (listed == 0 || *retriesLeft == 0)
                break;
            --*retriesLeft;
            gateways.removeCurrentGatewayFromList();
            // Before the next connect, the same location is selected and shown again, when there
            // is one.
            PublishScope scope(*this);
            if (location)
                selectAndShow(location);
            continue;
        }
        case APIError::ErrorCode::unauthorized:
            break;
        }
        // Only connectionLimitReached gets a localized title; unavailable and unauthorized errors
        // show just the service's message. After the alert and the disconnected state, the attempt
        // is cancelled.
        reportConnectFailure(MapRouterAlertType::error(AlertErrorType::custom(failure->message()), title));
        co_await connection.cancelConnection(true);
        co_return;
    }
}

void MapViewModel::reportConnectFailure(const MapRouterAlertType &alert)
{
    PublishScope scope(*this);
    m_router.presentAlert(alert);
    // Sets the published state to disconnected directly, alongside the alert.
    write().currentVPNState = VPNConnectionState::disconnected();
}

// Checks run in order: login first, then a tap on the already connected location is dropped, then
// any tap during a disconnect, then no internet clears the selection with an alert. Only after
// these is the tapped server selected and acted on by state.
void MapViewModel::handleServerConnectTapped(const ServerObjectPtr &server, LocationForConnect location)
{
    if (!m_output.connectionPanelState.isLoggedIn) {
        handleLoginTapped();
        return;
    }
    const VPNConnectionState &state = m_output.currentVPNState;
    if (state.kind() == StateCase::connected && isSameLocation(state.location(), server))
        return;
    if (m_services.vpnStateService->isDisconnecting())
        return;
    if (state.kind() == StateCase::noInternet) {
        m_router.presentAlert(MapRouterAlertType::noInternetConnection());
        panel().selectedServer = nullptr;
        return;
    }
    panel().selectedServer = server;
    // Connecting or switching cancels first, then connects; connected switches through a
    // disconnect; paused resumes first; disconnected connects straight away.
    switch (state.kind()) {
    case StateCase::connecting:
    case StateCase::switching:
        startDetached(cancelThenConnect(server, location), this, "cancel and switch");
        return;
    case StateCase::connected:
        switchToServer(server, location);
        return;
    case StateCase::paused:
        startDetached(handlePauseToServerSwitch(server, location), this, "resume and switch");
        return;
    case StateCase::disconnected:
        selectAndShow(server);
        performConnection(server, false, location);
        return;
    // Already returned above; kept so the switch names every state.
    case StateCase::noInternet:
        return;
    }
}

// A cancel failure ends the task without connecting; otherwise it waits 500 ms on the clock, then
// selects and connects, stopping if the view model goes at either wait.
QCoro::Task<> MapViewModel::cancelThenConnect(ServerObjectPtr server, LocationForConnect connectTo)
{
    QPointer self(this);
    VPNConnectionServiceProtocol &connection = *m_services.vpnConnectionService;
    try {
        co_await connection.cancelCurrentConnection();
    } catch (const std::exception &) {
        logWithError(QStringLiteral("Failed to cancel and switch: "));
        co_return;
    }
    if (!self)
        co_return;
    co_await m_clock.sleep(settleBeforeConnecting, this);
    if (!self)
        co_return;
    PublishScope scope(*this);
    selectAndShow(server);
    performConnection(std::move(server), false, connectTo);
}

// Unlike the list path, taps while connecting, paused or switching are ignored rather than
// cancelling or resuming; the remaining checks are repeated by handleServerConnectTapped.
void MapViewModel::handleAnnotationTapped(const MapAnnotation &annotation)
{
    const ServerObjectPtr &server = annotation.serverObject;
    if (!m_output.connectionPanelState.isLoggedIn) {
        handleLoginTapped();
        return;
    }
    const VPNConnectionState &state = m_output.currentVPNState;
    const StateCase kind = state.kind();
    if (kind == StateCase::connecting || kind == StateCase::paused || kind == StateCase::switching)
        return;
    if (kind == StateCase::connected && isSameLocation(state.location(), server))
        return;
    if (m_services.vpnStateService->isDisconnecting())
        return;
    panel().selectedServer = server;
    // a marker always asks for its city, never the whole country
    handleServerConnectTapped(server, LocationForConnect::city);
}

// The same three states keep the selection as it is, so a map click cannot clear it during an
// attempt or a pause.
void MapViewModel::handleMapClicked()
{
    const StateCase kind = m_output.currentVPNState.kind();
    if (kind == StateCase::connecting || kind == StateCase::paused || kind == StateCase::switching)
        return;
    // published even when nothing was selected, so the views read the output again
    panel().selectedServer = nullptr;
}

void MapViewModel::handleConnectionPanelButtonTapped()
{
    if (m_services.vpnStateService->isDisconnecting())
        return;
    // Both the panel's flag and the auth service must say logged in; either one false sends the
    // user to login.
    if (!m_output.connectionPanelState.isLoggedIn || !m_services.authService->isAuthorized()) {
        handleLoginTapped();
        return;
    }
    const VPNConnectionState &state = m_output.currentVPNState;
    switch (state.kind()) {
    case StateCase::connected:
        handleConnectedState(state.location());
        return;
    case StateCase::paused:
        handleResumeVPN();
        return;
    case StateCase::disconnected:
        handleDisconnectedState();
        return;
    case StateCase::connecting:
    case StateCase::switching:
        handleConnectingOrSwitchingState();
        return;
    case StateCase::noInternet:
        // Without internet the button decides: if it still shows connected, the tunnel is
        // disconnected as if by the user; otherwise the no-internet alert appears.
        if (currentButtonState().kind() == ConnectionButtonState::Case::connected) {
            m_services.autoConnectService->notifyUserInitiatedDisconnect();
            performDisconnect();
        } else {
            m_router.presentAlert(MapRouterAlertType::noInternetConnection());
        }
        return;
    }
}

// A selection other than the connected location means a switch to it by city; no selection, or the
// same one, means a disconnect.
void MapViewModel::handleConnectedState(const ServerObjectPtr &connectedServer)
{
    const ServerObjectPtr selected = m_output.connectionPanelState.selectedServer;
    if (selected && !isSameLocation(selected, connectedServer))
        switchToServer(selected, LocationForConnect::city);
    else
        checkAutoConnectBeforeDisconnect();
}

void MapViewModel::handleDisconnectedState()
{
    const ServerObjectPtr selected = m_output.connectionPanelState.selectedServer;
    if (selected)
        selectAndShow(selected);
    // With nothing selected the location is null and isFastest is true, so the connect asks for
    // the fastest; with a selection, isFastest is false.
    performConnection(selected, !selected, LocationForConnect::city);
}

void MapViewModel::handleConnectingOrSwitchingState()
{
    // The cancel runs detached; its errors are logged inside cancelCurrent.
    startDetached(cancelCurrent(*m_services.vpnConnectionService), this, "cancel");
}

// With auto-connect on, the disconnect waits for the user's answer, and the question is started
// through later rather than right away; otherwise the disconnect is reported as user-initiated
// before it runs.
void MapViewModel::checkAutoConnectBeforeDisconnect()
{
    if (m_services.autoConnectService->getAutoConnectState() != AutoConnectOption::off) {
        later([this] { startDetached(askBeforeDisconnect(), this, "auto-connect question"); });
        return;
    }
    m_services.autoConnectService->notifyUserInitiatedDisconnect();
    performDisconnect();
}

QCoro::Task<> MapViewModel::askBeforeDisconnect()
{
    QPointer self(this);
    // Copied into the task before the wait, so the callable outlives the view model if it goes
    // while the question is open; a false answer leaves the tunnel up.
    const AutoConnectDisconnectWarning question = m_services.autoConnectDisconnectWarning;
    const bool disable = co_await question();
    if (!self || !disable)
        co_return;
    qCInfo(lcMap).noquote() << QStringLiteral("[ServerMapViewModel] Disabling auto-connect and disconnecting");
    disableAutoConnectAndDisconnect();
}

void MapViewModel::disableAutoConnectAndDisconnect()
{
    // The task gets guarded service pointers rather than the view model, so it goes on after the
    // view model goes. It stops only if a service itself is gone after auto-connect is switched
    // off; the preferred server is cleared before that wait.
    const auto run = [](QPointer<AutoConnectServiceProtocol> autoConnect,
                        QPointer<VPNConnectionServiceProtocol> connection) -> QCoro::Task<> {
        autoConnect->setPreferredServer(std::nullopt);
        co_await autoConnect->configureAutoConnect(AutoConnectOption::off);
        if (!autoConnect || !connection)
            co_return;
        autoConnect->notifyUserInitiatedDisconnect();
        co_await connection->disconnect(DisconnectReason::disconnect(false));
    };
    startDetached(run(m_services.autoConnectService.get(), m_services.vpnConnectionService.get()), this,
                  "disable auto-connect and disconnect");
}

// A detached disconnect with reason disconnect(false); nothing here changes the panel.
void MapViewModel::performDisconnect()
{
    startDetached(disconnectFor(*m_services.vpnConnectionService, DisconnectReason::disconnect(false)), this,
                  "disconnect");
}

void MapViewModel::switchToServer(const ServerObjectPtr &server, LocationForConnect connectTo)
{
    animateToServer(server);
    // The panel marks switching and shows the new server before the disconnect starts; the
    // serverSwitch reason carries the target and the city or country choice.
    panel().isSwitching = true;
    panel().selectedServer = server;
    updateAnnotationsConnectionState();
    startDetached(disconnectFor(*m_services.vpnConnectionService, DisconnectReason::serverSwitch(server, connectTo)),
                  this, "switch");
}

QCoro::Task<> MapViewModel::handlePauseToServerSwitch(ServerObjectPtr server, LocationForConnect connectTo)
{
    QPointer self(this);
    // After the resume, the same 500 ms settle and connect as in cancelThenConnect follow, with
    // each wait checked against the view model.
    co_await m_services.vpnConnectionService->resumeVPN();
    if (!self)
        co_return;
    co_await m_clock.sleep(settleBeforeConnecting, this);
    if (!self)
        co_return;
    PublishScope scope(*this);
    selectAndShow(server);
    performConnection(std::move(server), false, connectTo);
}

// Returned to the caller rather than started here. With auto-connect on and an attempt in flight,
// auto-connect is switched off and its preferred server cleared before the cancel; otherwise only
// the cancel runs.
QCoro::Task<> MapViewModel::handleCancelConnection()
{
    const QPointer<AutoConnectServiceProtocol> autoConnect = m_services.autoConnectService.get();
    const QPointer<VPNConnectionServiceProtocol> connection = m_services.vpnConnectionService.get();
    const AutoConnectOption option = autoConnect->getAutoConnectState();
    const bool inFlight = isAttemptInFlight();
    // cancelling an attempt auto-connect started would only see it start again
    if (option != AutoConnectOption::off && inFlight) {
        autoConnect->setPreferredServer(std::nullopt);
        co_await autoConnect->configureAutoConnect(AutoConnectOption::off);
        if (!connection)
            co_return;
    }
    co_await cancelCurrent(*connection);
}

// True when any of four sources says an attempt is running: the published state, the state
// service's current state, or the panel's connecting or switching flags.
bool MapViewModel::isAttemptInFlight() const
{
    // the published state can lag the service's by a queued delivery: either one in flight counts
    const auto attempting = [](StateCase kind) { return kind == StateCase::connecting || kind == StateCase::switching; };
    const ConnectionPanelState &state = m_output.connectionPanelState;
    return attempting(m_output.currentVPNState.kind()) || attempting(m_services.vpnStateService->connectionState().kind())
        || state.isConnecting || state.isSwitching;
}

void MapViewModel::handlePauseVPN(PauseMode mode)
{
    // Reachability is checked first, so without a network no pause is tried, even during an
    // attempt.
    if (!m_services.networkReachability->isConnected()) {
        m_router.presentAlert(MapRouterAlertType::noInternetConnection());
        return;
    }
    // the pause's disconnect would cancel the attempt's connect and leave the tunnel down; the
    // panel offers no pause then, but a menu opened before the attempt began can still answer
    if (isAttemptInFlight()) {
        qCInfo(lcMap).noquote() << QStringLiteral("Pause ignored: a connection attempt is under way");
        return;
    }
    startDetached(disconnectFor(*m_services.vpnConnectionService, DisconnectReason::pause(mode)), this, "pause");
}

void MapViewModel::handleResumeVPN()
{
    if (!m_services.networkReachability->isConnected()) {
        m_router.presentAlert(MapRouterAlertType::noInternetConnection());
        return;
    }
    // The resume runs on the service even if the view model goes; isPaused is cleared only after
    // the resume finishes and while the view model is still there.
    const auto run = [](QPointer<MapViewModel> self, VPNConnectionServiceProtocol &connection) -> QCoro::Task<> {
        co_await connection.resumeVPN();
        if (!self)
            co_return;
        PublishScope scope(*self);
        self->panel().isPaused = false;
    };
    startDetached(run(this, *m_services.vpnConnectionService), this, "resume");
}

void MapViewModel::handleLoginTapped()
{
    // Authorization errors are logged, not shown, so a failed login leaves the screen as it was.
    try {
        m_services.authService->authorize();
    } catch (const std::exception &) {
        logWithError(QStringLiteral("❌ Failed to authorize: "));
    }
}

void MapViewModel::handleAlertAction(const MapRouterAlertType &alertType, MapAlertActionType)
{
    // Dismissals only log; the action type is ignored for both alert kinds.
    switch (alertType.kind()) {
    case MapRouterAlertType::Case::noInternetConnection:
        qCInfo(lcMap).noquote() << QStringLiteral("Internet connection alert dismissed");
        return;
    case MapRouterAlertType::Case::error:
        qCInfo(lcMap).noquote() << QStringLiteral("Error alert dismissed");
        return;
    }
}

void MapViewModel::handleUpdateButtonTapped()
{
    // Direct builds clear the last Sparkle info and install at once; other builds clear the store
    // result and open the update in a detached task.
    if (AppDistributionType::current() == AppDistributionType::direct) {
        m_lastSparkleUpdateInfo.reset();
        m_services.sparkleUpdateService->installUpdate();
        return;
    }
    m_lastAppStoreUpdateResult.reset();
    startDetached(m_services.appUpdateService->refreshRemoteConfigAndOpenUpdate(), this, "open the update");
}
