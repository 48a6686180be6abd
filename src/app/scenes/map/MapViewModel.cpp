/*
 * Drives the map view model from a single input switch and from the services it subscribes to at
 * construction. Every change goes through write(), and PublishScope merges all writes made while
 * scopes are open into one outputChanged when the outermost scope ends. Most service values and
 * many inputs are handled through later() on a later event-loop turn, each run in its own scope
 * and with its own animation length. The camera commands write the map state through the same
 * scopes.
 */
#include "app/scenes/map/MapViewModel.h"

#include <QPointF>
#include <QPointer>

#include "app/connection/ConnectionStatusManager.h"
#include "app/connection/NotificationBus.h"
#include "app/scenes/map/DiagnosticRequestText.h"
#include "app/scenes/map/MapInputs.h"
#include "app/update/UpdateOffer.h"
#include "core/account/IPMonitoringServiceProtocol.h"
#include "core/account/StateServiceProtocol.h"
#include "core/auth/AuthServiceProtocol.h"
#include "core/model/SystemTypes.h"
#include "core/servers/RecentConnectionsServiceProtocol.h"
#include "core/servers/ServersServiceProtocol.h"
#include "core/settings/UserDefaultsStorageProtocol.h"
#include "core/vpn/AutoConnectServiceProtocol.h"
#include "core/vpn/VPNStateServiceProtocol.h"
#include "core/vpn/VPNStatusServiceProtocol.h"
#include "foundation/async/StartDetached.h"

namespace {

// The payload when `value` holds a T, else none.
template <typename T>
std::optional<T> payload(const QVariant &value)
{
    // The match must be exact, with no conversion, so for example a QVariant holding a QPointF is
    // dropped where a MapTransform is expected.
    if (value.metaType() != QMetaType::fromType<T>())
        return std::nullopt;
    return value.value<T>();
}

} // namespace

MapViewModel::MapViewModel(MapRouterEvents router, MapViewModelServices services,
                           std::unique_ptr<ConnectionStatusManager> connectionStatusManager, Clock &clock,
                           QObject *parent)
    : QObject(parent)
    , m_router(std::move(router))
    , m_services(std::move(services))
    , m_connectionStatusManager(std::move(connectionStatusManager))
    , m_clock(clock)
    , m_camera(
          clock, [this] { return m_output.mapState; },
          [this](const MapState &mapState) {
              // Camera writes may arrive outside any handler, for instance from an ease, so each
              // one opens its own scope to be published.
              PublishScope scope(*this);
              write().mapState = mapState;
          })
    , m_favorites(*m_services.userDefaultsService)
{
    // Bindings must be set up after every member is built, since the first values are read and
    // queued right here.
    setupBindings();
    setupDebugBind();
}

MapViewModel::~MapViewModel() = default;

MapViewModel::PublishScope::PublishScope(MapViewModel &viewModel) : m_viewModel(viewModel)
{
    ++m_viewModel.m_publishDepth;
}

MapViewModel::PublishScope::~PublishScope()
{
    // Only the outermost scope publishes; exchange resets the flag, so the next run starts clean.
    // Example: a handler that writes three times at depth 1 emits one outputChanged when its scope
    // ends.
    if (--m_viewModel.m_publishDepth == 0 && std::exchange(m_viewModel.m_outputWritten, false))
        emit m_viewModel.outputChanged();
}

MapViewModel::Output &MapViewModel::write()
{
    // The flag is set on any write, even one that stores an equal value, so such a handler still
    // publishes.
    m_outputWritten = true;
    return m_output;
}

void MapViewModel::setupBindings()
{
    // The initial reads below are published together when this scope ends.
    PublishScope scope(*this);
    const MapViewModelServices &s = m_services;
    write().connectionPanelState.autoCheckForUpdatesIsOn = s.userDefaultsService->autoUpdateAppEnable();

    // 1: the system status, repeats dropped
    const auto deliverStatus = [this](NEVPNStatus status) {
        // The first value always passes, because the stored value starts empty; after that an
        // equal status is dropped before anything is queued.
        if (std::exchange(m_lastStatusSeen, status) != status)
            later([this, status] { handleSystemStatus(status); });
    };
    deliverStatus(s.vpnStatusService->connectionStatus());
    connect(s.vpnStatusService.get(), &VPNStatusServiceProtocol::connectionStatusChanged, this, deliverStatus);

    // 2: the auto-connect option, repeats dropped
    const auto deliverOption = [this](AutoConnectOption option) {
        if (std::exchange(m_lastOptionSeen, option) != option)
            later([this, option] { handleAutoConnectOption(option); });
    };
    deliverOption(s.autoConnectService->currentAutoConnectState());
    connect(s.autoConnectService.get(), &AutoConnectServiceProtocol::currentAutoConnectStateChanged, this,
            deliverOption);

    // 3: the catalogue, then the repair
    const auto deliverServers = [this] {
        // The list is taken when the signal fires, and the reconcile is queued from inside the
        // handler, so it runs after the new servers have been handled.
        later([this, servers = m_services.serversService->servers()] {
            handleServersUpdate(servers);
            later([this] { reconcileConnectedStateIfNeeded(); });
        });
    };
    // Like every deliverer here, the initial value is handled on a later turn, after the
    // constructor has returned.
    deliverServers();
    connect(s.serversService.get(), &ServersServiceProtocol::serversChanged, this, deliverServers);

    // 4: signed in or out
    const auto deliverAuthorized = [this](bool isAuthorized) {
        later([this, isAuthorized] {
            panel().isLoggedIn = isAuthorized;
            if (isAuthorized) {
                later([this] { reconcileConnectedStateIfNeeded(); });
            } else {
                // Signing out clears the stored recents and then republishes the now-empty list.
                m_services.recentConnectionsService->clearRecentConnections();
                updateRecentConnections();
            }
        });
    };
    deliverAuthorized(s.authService->isAuthorized());
    connect(s.authService.get(), &AuthServiceProtocol::isAuthorizedChanged, this, deliverAuthorized);

    // 5: the connection state
    const auto deliverState = [this](const VPNConnectionState &state) {
        later([this, state] { handleConnectionState(state); });
    };
    deliverState(s.vpnStateService->connectionState());
    connect(s.vpnStateService.get(), &VPNStateServiceProtocol::connectionStateChanged, this, deliverState);

    // 6: the test-account flag
    const auto deliverTestUser = [this](bool isTestUser) { later([this, isTestUser] { write().isTestUser = isTestUser; }); };
    deliverTestUser(s.stateService->isTestUser());
    connect(s.stateService.get(), &StateServiceProtocol::isTestUserChanged, this, deliverTestUser);

    // 7: the catalogue again, for the recent list
    const auto deliverRecents = [this] { later([this] { updateRecentConnections(); }); };
    deliverRecents();
    // The same signal as in step 3 is connected again; connection order queues the server update
    // before the recents update for each emission.
    connect(s.serversService.get(), &ServersServiceProtocol::serversChanged, this, deliverRecents);

    // 8: the public address, absent ones skipped
    const auto deliverIP = [this](const std::optional<QString> &ip) {
        // An absent address is skipped, so the last known address stays shown.
        if (ip)
            later([this, ip = *ip] { write().currentIP = ip; });
    };
    deliverIP(s.ipMonitoringService->currentIP());
    connect(s.ipMonitoringService.get(), &IPMonitoringServiceProtocol::currentIPChanged, this, deliverIP);

    // 9: any settings change may be the automatic-update switch
    connect(s.userDefaultsService.get(), &UserDefaultsStorageProtocol::changed, this,
            [this] { later([this] { handleUpdateSetting(); }); });

    // 10: the direct build's updater, its present value at once
    if (AppDistributionType::current() == AppDistributionType::direct) {
        // This call runs inside the set-up scope; later signals arrive outside any scope and so
        // open their own.
        handleUpdateInfo(s.sparkleUpdateService->updateInfo());
        connect(s.sparkleUpdateService.get(), &SparkleUpdateServiceProtocol::updateInfoChanged, this,
                [this](const SparkleUpdateInfo &info) {
                    PublishScope scope(*this);
                    handleUpdateInfo(info);
                });
    } else if (m_output.connectionPanelState.autoCheckForUpdatesIsOn) {
        // The check runs as a coroutine that is not awaited, handed to startDetached with a label.
        later([this] { startDetached(checkStoreUpdate(), this, "store update check"); });
    }

    // 11: favourites written by either view model
    connect(s.userDefaultsService.get(), &UserDefaultsStorageProtocol::favoritesDidChangeInStorage, this,
            [this] { later([this] { updateFavoriteServers(); }); });
}

void MapViewModel::setupDebugBind()
{
    // nothing posts it: a request's body would show its tokens
    NotificationBus::shared().observe(QStringLiteral("VPNConnectionRequestDebug"), this,
                                      [this](const QVariantMap &userInfo) {
                                          // A request from which no text can be built leaves the
                                          // debug info unchanged.
                                          if (std::optional<QString> text = diagnosticRequestText(userInfo))
                                              later([this, text = std::move(*text)] { write().debugInfo = text; });
                                      });
}

void MapViewModel::handleUpdateSetting()
{
    // Rebuilds the offer from the stored last results of both updaters, so a change to the switch
    // needs no new check.
    applyUpdateOffer(panel(), m_services.userDefaultsService->autoUpdateAppEnable(),
                     AppDistributionType::current() == AppDistributionType::direct, m_lastSparkleUpdateInfo,
                     m_lastAppStoreUpdateResult);
    showPanelUpdateOffer();
}

void MapViewModel::handleUpdateInfo(const SparkleUpdateInfo &info)
{
    m_lastSparkleUpdateInfo = info;
    applyUpdaterResult(panel(), info);
    showPanelUpdateOffer();
}

QCoro::Task<> MapViewModel::checkStoreUpdate()
{
    QPointer self(this);
    const UpdateCheckResult result = co_await m_services.appUpdateService->checkForUpdates();
    // The view model may be destroyed while the check is awaited, so it is re-checked before
    // `this` is used.
    if (!self)
        co_return;
    // The coroutine resumes outside any scope, so it opens one to publish its writes.
    PublishScope scope(*this);
    m_lastAppStoreUpdateResult = result;
    applyStoreResult(panel(), result);
    showPanelUpdateOffer();
}

// The output's own offer is the panel's, written together with it.
void MapViewModel::showPanelUpdateOffer()
{
    Output &output = write();
    output.updateAvailable = output.connectionPanelState.updateAvailable;
    // A missing version is shown as an empty string.
    output.updateVersion = output.connectionPanelState.updateVersion.value_or(QString());
}

void MapViewModel::dispatchInput(Input input, const QVariant &value)
{
    // Inputs handled now publish when this scope ends; deferred ones publish from their own scope
    // later.
    PublishScope scope(*this);
    switch (input) {
    case Input::SearchServers:
        handleSearchServers(value.toString());
        return;
    case Input::SelectServer:
        panel().selectedServer = payload<ServerObjectPtr>(value).value_or(nullptr);
        return;
    case Input::AnnotationTapped:
        if (const auto annotation = payload<MapAnnotation>(value); annotation && annotation->serverObject)
            later([this, annotation = *annotation] { handleAnnotationTapped(annotation); }, m_changeAnimationMs);
        return;
    case Input::ServerConnectTapped:
        // A request without a server is dropped, as is one with the wrong payload type.
        if (const auto request = payload<ServerConnectRequest>(value); request && request->server)
            later([this, request = *request] { handleServerConnectTapped(request.server, request.location); });
        return;
    case Input::PauseVPN:
        // The payload is read as a number of seconds; a value that is not a number reads as 0, and
        // fromRawValue decides whether that is a mode at all.
        if (const auto mode = PauseMode::fromRawValue(value.toLongLong()))
            handlePauseVPN(*mode);
        return;
    case Input::InstantZoomInAtPoint:
        if (const auto point = payload<QPointF>(value))
            m_camera.handleInstantZoomInAtPoint(*point);
        return;
    case Input::InstantZoomOutAtPoint:
        if (const auto point = payload<QPointF>(value))
            m_camera.handleInstantZoomOutAtPoint(*point);
        return;
    case Input::ZoomIn:
        m_camera.handleZoomIn();
        return;
    case Input::ZoomOut:
        m_camera.handleZoomOut();
        return;
    case Input::InstantZoomIn:
        m_camera.handleInstantZoomIn();
        return;
    case Input::InstantZoomOut:
        m_camera.handleInstantZoomOut();
        return;
    case Input::ResetZoom:
        m_camera.handleResetZoom();
        return;
    case Input::FitToScreen:
        m_camera.fitToScreen(20);
        return;
    case Input::MapTransformUpdated:
        if (const auto transform = payload<MapTransform>(value)) {
            // The view's own transform replaces any eased camera move still running, which would
            // otherwise write over it.
            m_camera.endEase();
            // Goes through update, so the scale is clamped to its limits and the offsets to the
            // map's edges.
            write().mapState.update(transform->scale, transform->xOffset, transform->yOffset);
        }
        return;
    case Input::AlertActionTapped:
        if (const auto action = payload<AlertAction>(value))
            handleAlertAction(action->alertType, action->action);
        return;
    case Input::VpnStateChanged:
        if (const auto state = payload<VPNConnectionState>(value))
            handleVPNStateChanged(*state);
        return;
    case Input::OnAppear:
        // Appearing changes nothing by itself.
        return;
    case Input::MapClicked:
        handleMapClicked();
        return;
    case Input::ConnectionPanelButtonTapped:
        later([this] { handleConnectionPanelButtonTapped(); });
        return;
    case Input::LoginTapped:
        handleLoginTapped();
        return;
    case Input::CancelConnection:
        // The cancel coroutine is both deferred and not awaited, so the dispatch returns at once.
        later([this] { startDetached(handleCancelConnection(), this, "cancel"); });
        return;
    case Input::ResumeVPN:
        handleResumeVPN();
        return;
    case Input::GatewayTapped:
        write().showGatewaySelector = true;
        return;
    case Input::DismissGatewaySelector:
        write().showGatewaySelector = false;
        return;
    }
}

void MapViewModel::dispatchInputAnimated(int durationMs, Input input, const QVariant &value)
{
    // Swapping and restoring lets calls nest. Example: at 250 ms, this turn's outputChanged is
    // emitted while changeAnimationMs() still reads 250, and then the outer value comes back.
    const int outer = std::exchange(m_changeAnimationMs, durationMs);
    dispatchInput(input, value);
    m_changeAnimationMs = outer;
}

void MapViewModel::setMapState(const MapState &mapState)
{
    PublishScope scope(*this);
    // These setters store the views' values as given, without clamping, each in its own
    // publication.
    write().mapState = mapState;
}

void MapViewModel::setConnectionPanelState(const ConnectionPanelState &state)
{
    PublishScope scope(*this);
    panel() = state;
}

void MapViewModel::setShowGatewaySelector(bool show)
{
    PublishScope scope(*this);
    write().showGatewaySelector = show;
}
