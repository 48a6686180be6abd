// The state side of the map screen's view model: how the published connection, the system
// status and the auto-connect option reach the panel, the markers and the main button.

#include <QPointer>

#include "app/scenes/map/MapConnectionState.h"
#include "app/scenes/map/MapViewModel.h"
#include "foundation/async/StartDetached.h"
#include "core/auth/AuthServiceProtocol.h"
#include "foundation/clock/Clock.h"
#include "core/servers/RecentConnectionsServiceProtocol.h"
#include "core/servers/ServersServiceProtocol.h"
#include "core/settings/UserDefaultsStorageProtocol.h"
#include "core/vpn/AutoConnectServiceProtocol.h"
#include "core/vpn/VPNStateServiceProtocol.h"
#include "core/vpn/VPNStatusServiceProtocol.h"

using namespace std::chrono_literals;
using StateCase = VPNConnectionState::Case;

namespace {
// How long a reported disconnection counts as the restart that switching auto-connect on causes.
constexpr auto restartWindow = 8s;
// The connected state leaves the switch flag up this long, so the switch's target marker still shows.
constexpr auto switchingAfterConnected = 100ms;
// The wait before repairing a disconnection held back as a restart.
constexpr auto restartRepairDelay = 500ms;
} // namespace

// Reads only the published output: the last state applyState recorded and the panel as it stands.
ConnectionButtonState MapViewModel::currentButtonState() const
{
    return buttonState(m_output.currentVPNState, m_output.connectionPanelState);
}

void MapViewModel::handleVPNConnectionState(const VPNConnectionState &state)
{
    // Only a connecting state naming no location gets a fallback, the auto-connect preferred
    // location; every other state passes null.
    const bool namesNoLocation = state.kind() == StateCase::connecting && !state.location();
    applyConnectionState(panel(), state, namesNoLocation ? preferredLocation() : nullptr);
    if (state.kind() == StateCase::connected) {
        m_services.recentConnectionsService->addRecentConnection(state.location());
        updateRecentConnections();
        animateToServer(state.location());
        // Detached: 100 ms later it clears isSwitching and refreshes the markers against the
        // recorded connected state.
        startDetached(endSwitchingShortly(), this, "end of a switch");
    }
    // still sees the state held before this one: the caller records the new one afterwards
    updateAnnotationsConnectionState();
}

// The handler runs while currentVPNState still holds the previous state, which its marker refresh
// relies on; only then is the new one written.
void MapViewModel::applyState(const VPNConnectionState &state)
{
    handleVPNConnectionState(state);
    write().currentVPNState = state;
}

QCoro::Task<> MapViewModel::endSwitchingShortly()
{
    // If the view model is destroyed during the sleep, the weak pointer turns null and the task
    // returns without touching it.
    QPointer self(this);
    co_await m_clock.sleep(switchingAfterConnected, this);
    if (!self)
        co_return;
    PublishScope scope(*this);
    panel().isSwitching = false;
    updateAnnotationsConnectionState();
}

void MapViewModel::updateAnnotationsConnectionState()
{
    Output &output = write();
    refreshMarkerFlags(output.mapAnnotations, output.currentVPNState, output.connectionPanelState);
}

void MapViewModel::handleServersUpdate(const QList<ServerObjectPtr> &servers)
{
    QList<ServerObjectPtr> selectable;
    selectable.reserve(servers.size());
    for (const ServerObjectPtr &server : servers) {
        if (!server->isPrivate())
            selectable.append(server);
    }
    m_allServers = m_serverSortingService.sortServers(selectable);
    m_searchIndex = LocationSearchIndex(m_allServers);
    ConnectionPanelState &state = panel();
    state.allServers = m_allServers;
    // the search's own rule: a text of blanks shows everything, blanks around a word are no part of it
    const QString query = state.searchText.trimmed();
    state.displayedServers = query.isEmpty() ? m_allServers : m_searchIndex.containing(query);
    // Markers come from the filtered list in the order received, not from the sorted copy.
    write().mapAnnotations = buildMarkers(selectable, state);
    updateRecentConnections();
    updateFavoriteServers();
}

void MapViewModel::reconcileConnectedStateIfNeeded()
{
    // Repairs only when signed in and the system reports the tunnel connected.
    if (!m_services.authService->isAuthorized())
        return;
    if (m_services.vpnStatusService->connectionStatus() != NEVPNStatus::connected)
        return;
    const ConnectionPanelState &state = m_output.connectionPanelState;
    // Nothing to repair when the published kind is connected and the panel agrees with both its
    // flag and a connected server.
    if (m_output.currentVPNState.kind() == StateCase::connected && state.isConnected && state.connectedServer)
        return;
    // The city saved in user defaults wins; one that no longer resolves falls through to the state
    // service, and if that gives no server either nothing changes.
    if (const std::optional<QString> city = m_services.userDefaultsService->connectedCity()) {
        if (ServerObjectPtr location = m_services.serversService->serverObject(*city)) {
            applyState(VPNConnectionState::connected(std::move(location)));
            return;
        }
    }
    if (ServerObjectPtr location = m_services.vpnStateService->getCurrentConnectedServer())
        applyState(VPNConnectionState::connected(std::move(location)));
}

void MapViewModel::handleVPNStateChanged(const VPNConnectionState &state)
{
    // Only the panel and the marker flags follow this report; currentVPNState is not written.
    applyReportedState(panel(), state);
    updateAnnotationsConnectionState();
}

void MapViewModel::handleSystemStatus(NEVPNStatus status)
{
    if (!m_services.authService->isAuthorized())
        return;
    const VPNConnectionState &current = m_output.currentVPNState;
    const ConnectionPanelState &state = m_output.connectionPanelState;
    switch (status) {
    case NEVPNStatus::connecting:
    case NEVPNStatus::reasserting: {
        // A published switch stays in place through the system's connecting phase.
        if (current.kind() == StateCase::switching)
            return;
        ServerObjectPtr location = state.selectedServer ? state.selectedServer : preferredLocation();
        applyState(VPNConnectionState::connecting(std::move(location)));
        return;
    }
    case NEVPNStatus::connected:
        // A confirmed connection closes any restart window and forgets the remembered server.
        m_suppressDisconnectUntil.reset();
        m_lastKnownConnectedServerForRestart = nullptr;
        // Connected is not published directly: the reconcile picks the location and does nothing
        // if the published state already agrees.
        later([this] { reconcileConnectedStateIfNeeded(); });
        return;
    case NEVPNStatus::invalid:
    case NEVPNStatus::disconnected: {
        // Not published while a connect or switch is under way by either the published state or
        // the panel flags, while the state service reports paused, or over an existing
        // disconnected.
        const bool underWay = current.kind() == StateCase::connecting || current.kind() == StateCase::switching
            || state.isConnecting || state.isSwitching;
        const bool paused = m_services.vpnStateService->connectionState().kind() == StateCase::paused;
        if (underWay || paused || current.kind() == StateCase::disconnected)
            return;
        applyState(VPNConnectionState::disconnected());
        return;
    }
    case NEVPNStatus::disconnecting:
        return;
    }
}

void MapViewModel::handleAutoConnectOption(AutoConnectOption option)
{
    const std::optional<AutoConnectOption> previous = std::exchange(m_lastAutoConnectOption, option);
    // Only the step from off, or a first report, to another option counts; a repeated non-off
    // option returns here.
    const bool turnedOn = option != AutoConnectOption::off && (!previous || *previous == AutoConnectOption::off);
    if (!turnedOn)
        return;
    // turning auto-connect on restarts a running tunnel: its disconnection is not the user's
    const VPNConnectionState &current = m_output.currentVPNState;
    // Connected or paused states carry the location; otherwise the panel's connected server is
    // used, possibly null.
    const bool holdsLocation = current.kind() == StateCase::connected || current.kind() == StateCase::paused;
    m_lastKnownConnectedServerForRestart =
        holdsLocation ? current.location() : m_output.connectionPanelState.connectedServer;
    // The window opens if a location was remembered or the system reports connected, and ends 8000
    // ms from now.
    if (m_lastKnownConnectedServerForRestart
        || m_services.vpnStatusService->connectionStatus() == NEVPNStatus::connected)
        m_suppressDisconnectUntil = m_clock.now().addMSecs(std::chrono::milliseconds(restartWindow).count());
    // Connecting to the preferred location is published whether or not a window opened.
    later([this] { applyState(VPNConnectionState::connecting(preferredLocation())); });
}

void MapViewModel::handleConnectionState(const VPNConnectionState &state)
{
    if (!m_services.authService->isAuthorized()) {
        applyState(VPNConnectionState::disconnected());
        return;
    }
    if (state.kind() == StateCase::disconnected) {
        // A disconnection while the system still says connected is reconciled instead of
        // published.
        if (m_services.vpnStatusService->connectionStatus() == NEVPNStatus::connected) {
            later([this] { reconcileConnectedStateIfNeeded(); });
            return;
        }
        // Held back inside the window: with auto-connect switched on at 0 s, a disconnection at 3
        // s is held and one at 9 s is published; holding does not close the window.
        if (m_suppressDisconnectUntil && m_clock.now() < *m_suppressDisconnectUntil) {
            ServerObjectPtr remembered = m_lastKnownConnectedServerForRestart
                ? m_lastKnownConnectedServerForRestart
                : m_output.connectionPanelState.connectedServer;
            // Without a remembered server it shows connecting with no location, which
            // handleVPNConnectionState fills in with the preferred location.
            applyState(remembered ? VPNConnectionState::connected(std::move(remembered)) : VPNConnectionState::connecting());
            startDetached(reconcileAfterRestart(), this, "repair after a restart");
            return;
        }
    }
    applyState(state);
}

QCoro::Task<> MapViewModel::reconcileAfterRestart()
{
    QPointer self(this);
    co_await m_clock.sleep(restartRepairDelay, this);
    if (!self)
        co_return;
    PublishScope scope(*this);
    // Does nothing if the system is not connected yet; a later connected status reconciles through
    // handleSystemStatus.
    reconcileConnectedStateIfNeeded();
}

ServerObjectPtr MapViewModel::preferredLocation() const
{
    const std::optional<QString> city = m_services.autoConnectService->getPreferredServer();
    return city ? m_services.serversService->serverObject(*city) : nullptr;
}
