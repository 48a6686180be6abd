#pragma once

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <optional>
#include <utility>

#include <qcorotask.h>

#include "app/scenes/map/canvas/MapCameraCommands.h"
#include "app/scenes/map/ConnectionButtonState.h"
#include "app/scenes/map/FavoriteLocations.h"
#include "app/scenes/map/LocationSearchIndex.h"
#include "app/scenes/map/MapRouterTypes.h"
#include "app/scenes/map/MapViewModelOutput.h"
#include "app/scenes/map/MapViewModelServices.h"
#include "core/model/Options.h"
#include "core/servers/ServerSortingService.h"
#include "core/update/AppUpdateService.h"
#include "core/update/SparkleUpdateService.h"
#include "platform/systemvpn/NEVPNStatus.h"

Q_MOC_INCLUDE("app/connection/ConnectionStatusManager.h")

class Clock;
class ConnectionStatusManager;

// The controller of the map tab and of the menu-bar popover's panel: every user action arrives
// as one Input, every drawn value leaves in one Output. It follows the connection the core
// publishes and never reports a connection of its own making. Main thread only.
class MapViewModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its builder")
    Q_PROPERTY(MapViewModelOutput output READ output NOTIFY outputChanged)
    Q_PROPERTY(ConnectionStatusManager *connectionStatusManager READ connectionStatusManager CONSTANT)
public:
    using Output = MapViewModelOutput;

    // Payloads: searchServers a QString; selectServer a ServerObjectPtr (none clears);
    // annotationTapped a MapAnnotation; serverConnectTapped a ServerConnectRequest; pauseVPN a
    // PauseMode in seconds; the at-point zooms a QPointF; mapTransformUpdated a MapTransform;
    // alertActionTapped an AlertAction; vpnStateChanged a VPNConnectionState. An input without
    // its payload is dropped.
    enum class Input {
        SearchServers,
        SelectServer,
        AnnotationTapped,
        ServerConnectTapped,
        PauseVPN,
        InstantZoomInAtPoint,
        InstantZoomOutAtPoint,
        MapTransformUpdated,
        AlertActionTapped,
        VpnStateChanged,
        OnAppear,
        MapClicked,
        ConnectionPanelButtonTapped,
        LoginTapped,
        CancelConnection,
        ResumeVPN,
        ZoomIn,
        ZoomOut,
        InstantZoomIn,
        InstantZoomOut,
        GatewayTapped,
        DismissGatewaySelector,
        ResetZoom,
        FitToScreen,
    };
    Q_ENUM(Input)

    MapViewModel(MapRouterEvents router, MapViewModelServices services,
                 std::unique_ptr<ConnectionStatusManager> connectionStatusManager, Clock &clock,
                 QObject *parent = nullptr);
    ~MapViewModel() override;

    const Output &output() const { return m_output; }
    const QList<ServerObjectPtr> &favoriteServersPublished() const { return m_favoriteServersPublished; }
    // The channel its router listens on.
    const MapRouterEvents &router() const { return m_router; }
    ConnectionStatusManager *connectionStatusManager() const { return m_connectionStatusManager.get(); }
    const std::shared_ptr<VPNStateServiceProtocol> &vpnStateService() const { return m_services.vpnStateService; }

    Q_INVOKABLE void dispatchInput(MapViewModel::Input input, const QVariant &value = {});
    // As dispatchInput, with what the input changes published as eased in and out over
    // `durationMs`: the changes of this turn, and of the later turn a press is handed to.
    void dispatchInputAnimated(int durationMs, MapViewModel::Input input, const QVariant &value = {});
    // How the views show the change being published: eased over this many milliseconds, or at
    // once (0).
    int changeAnimationMs() const { return m_changeAnimationMs; }

    // The views' two-way fields.
    Q_INVOKABLE void setMapState(const MapState &mapState);
    Q_INVOKABLE void setConnectionPanelState(const ConnectionPanelState &panel);
    Q_INVOKABLE void setShowGatewaySelector(bool show);

    ConnectionButtonState currentButtonState() const;
    bool isFavorite(const ServerObject &server, bool isCountry) const;
    void toggleFavorite(const ServerObject &server, bool isCountry);
    // Installs the update the updater found (direct build) or opens the store's.
    void handleUpdateButtonTapped();

signals:
    // Once per handled event, whatever it changed.
    void outputChanged();
    void favoriteServersPublishedChanged();

private:
    // Collects the output writes of one handler run into one publication.
    class PublishScope
    {
    public:
        explicit PublishScope(MapViewModel &viewModel);
        ~PublishScope();
        PublishScope(const PublishScope &) = delete;
        PublishScope &operator=(const PublishScope &) = delete;

    private:
        MapViewModel &m_viewModel;
    };
    // The output for writing; the write is published when the outermost scope ends.
    Output &write();
    ConnectionPanelState &panel() { return write().connectionPanelState; }
    // Runs `work` on a later turn of the event loop, in a scope of its own whose changes are
    // published eased over `changeAnimationMs`; never after the view model.
    template <typename Work>
    void later(Work work, int changeAnimationMs = 0)
    {
        QMetaObject::invokeMethod(
            this,
            [this, work = std::move(work), changeAnimationMs]() mutable {
                const int outer = std::exchange(m_changeAnimationMs, changeAnimationMs);
                {
                    PublishScope scope(*this);
                    work();
                }
                m_changeAnimationMs = outer;
            },
            Qt::QueuedConnection);
    }

    // set-up
    void setupBindings();
    void setupDebugBind();
    void handleUpdateSetting();
    void handleUpdateInfo(const SparkleUpdateInfo &info);
    QCoro::Task<> checkStoreUpdate();
    void showPanelUpdateOffer();

    // connection state, markers and the main button's state
    void handleVPNConnectionState(const VPNConnectionState &state);
    // Applies the state, then records it as the one last applied.
    void applyState(const VPNConnectionState &state);
    void updateAnnotationsConnectionState();
    void handleServersUpdate(const QList<ServerObjectPtr> &servers);
    void reconcileConnectedStateIfNeeded();
    void handleVPNStateChanged(const VPNConnectionState &state);
    void handleSystemStatus(NEVPNStatus status);
    void handleAutoConnectOption(AutoConnectOption option);
    void handleConnectionState(const VPNConnectionState &state);
    ServerObjectPtr preferredLocation() const;
    QCoro::Task<> endSwitchingShortly();
    QCoro::Task<> reconcileAfterRestart();

    // the flows of the presses
    void handleServerConnectTapped(const ServerObjectPtr &server, LocationForConnect location);
    void handleAnnotationTapped(const MapAnnotation &annotation);
    void handleMapClicked();
    void handleConnectionPanelButtonTapped();
    void handleLoginTapped();
    QCoro::Task<> handleCancelConnection();
    void handlePauseVPN(PauseMode mode);
    // A connect or a switch is under way, by the state or by the panel's flags.
    bool isAttemptInFlight() const;
    void handleResumeVPN();
    void handleAlertAction(const MapRouterAlertType &alertType, MapAlertActionType actionType);
    void performConnection(ServerObjectPtr location, bool isFastest, LocationForConnect connectTo);
    QCoro::Task<> connectionAttempt(ServerObjectPtr location, bool isFastest, LocationForConnect connectTo);
    void reportConnectFailure(const MapRouterAlertType &alert);
    void switchToServer(const ServerObjectPtr &server, LocationForConnect connectTo);
    QCoro::Task<> handlePauseToServerSwitch(ServerObjectPtr server, LocationForConnect connectTo);
    QCoro::Task<> cancelThenConnect(ServerObjectPtr server, LocationForConnect connectTo);
    void handleDisconnectedState();
    void handleConnectedState(const ServerObjectPtr &connectedServer);
    void handleConnectingOrSwitchingState();
    void checkAutoConnectBeforeDisconnect();
    QCoro::Task<> askBeforeDisconnect();
    void disableAutoConnectAndDisconnect();
    void performDisconnect();
    void selectAndShow(const ServerObjectPtr &location);
    void animateToServer(const ServerObjectPtr &server);

    // favourites, recents and search
    void handleSearchServers(const QString &text);
    void updateSearchSections(const QString &query);
    void updateFavoriteServers();
    void updateRecentConnections();

    Output m_output;
    QList<ServerObjectPtr> m_favoriteServersPublished;
    MapRouterEvents m_router;
    MapViewModelServices m_services;
    std::unique_ptr<ConnectionStatusManager> m_connectionStatusManager;
    Clock &m_clock;
    // the camera's zooms and flights, writing through write() one published change at a time
    MapCameraCommands m_camera;
    ServerSortingService m_serverSortingService;
    FavoriteLocations m_favorites;
    std::optional<SparkleUpdateInfo> m_lastSparkleUpdateInfo;
    std::optional<UpdateCheckResult> m_lastAppStoreUpdateResult;
    QList<ServerObjectPtr> m_allServers;
    LocationSearchIndex m_searchIndex;
    std::optional<AutoConnectOption> m_lastAutoConnectOption;
    std::optional<QDateTime> m_suppressDisconnectUntil;
    ServerObjectPtr m_lastKnownConnectedServerForRestart;
    // the last values the two de-duplicated bindings let through
    std::optional<NEVPNStatus> m_lastStatusSeen;
    std::optional<AutoConnectOption> m_lastOptionSeen;
    int m_publishDepth = 0;
    bool m_outputWritten = false;
    int m_changeAnimationMs = 0;
};
