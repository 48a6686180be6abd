/*
 * Translates a connection state into the panel's flags and locations, the markers' flags and the
 * main button's state, with no other side effects. refreshMarkerFlags and buttonState read both
 * the state and the panel that applyConnectionState updated. They give consistent results only
 * after it has run for the same state. buildMarkers makes fresh markers from the panel alone.
 */
#include "app/scenes/map/MapConnectionState.h"

#include "app/scenes/map/SameLocation.h"

using StateCase = VPNConnectionState::Case;

void applyConnectionState(ConnectionPanelState &panel, const VPNConnectionState &state, const ServerObjectPtr &preferred)
{
    switch (state.kind()) {
    case StateCase::connecting:
        panel.isConnecting = true;
        panel.isConnected = false;
        panel.isPaused = false;
        panel.connectedServer = nullptr;
        // A location named by the state wins. Without one, a switch under way keeps the selection
        // the switch set, and otherwise the auto-connect location (possibly null) is chosen.
        if (state.location())
            panel.selectedServer = state.location();
        else if (!panel.isSwitching)
            panel.selectedServer = preferred;
        return;
    case StateCase::connected:
        panel.isConnected = true;
        panel.isConnecting = false;
        panel.isPaused = false;
        // selectedServer is left as it was. If it differs from this location, buttonState then
        // shows connectedOtherSelected.
        panel.connectedServer = state.location();
        return;
    case StateCase::paused:
        panel.isConnected = true;
        panel.isConnecting = false;
        // Pausing ends a switch, but the connected case does not. A switch flag therefore survives
        // into connected and lets refreshMarkerFlags keep the target marked as connecting.
        panel.isSwitching = false;
        panel.isPaused = true;
        panel.connectedServer = state.location();
        return;
    case StateCase::switching:
        panel.isSwitching = true;
        panel.isConnecting = true;
        panel.isConnected = false;
        panel.isPaused = false;
        // The old connection leaves the panel at once, and the switch target becomes the
        // selection.
        panel.connectedServer = nullptr;
        panel.selectedServer = state.location();
        return;
    case StateCase::disconnected:
        panel.isConnected = false;
        panel.isConnecting = false;
        panel.isSwitching = false;
        panel.isPaused = false;
        panel.connectedServer = nullptr;
        panel.selectedServer = nullptr;
        return;
    // No internet leaves every field as it was, so buttonState can still show the last connected
    // location.
    case StateCase::noInternet:
        return;
    }
}

void applyReportedState(ConnectionPanelState &panel, const VPNConnectionState &state)
{
    switch (state.kind()) {
    case StateCase::connected:
    case StateCase::paused:
        panel.isSwitching = false;
        panel.isConnecting = false;
        panel.isConnected = true;
        // One branch serves both states; they differ only in this flag.
        panel.isPaused = state.kind() == StateCase::paused;
        panel.connectedServer = state.location();
        return;
    case StateCase::switching:
        panel.isSwitching = true;
        panel.isConnecting = true;
        panel.isConnected = false;
        panel.isPaused = false;
        panel.selectedServer = state.location();
        return;
    case StateCase::connecting:
        panel.isConnecting = true;
        panel.isConnected = false;
        panel.isPaused = false;
        if (state.location())
            panel.selectedServer = state.location();
        return;
    case StateCase::disconnected:
        panel.isConnecting = false;
        panel.isConnected = false;
        panel.isPaused = false;
        return;
    case StateCase::noInternet:
        return;
    }
}

void refreshMarkerFlags(QList<MapAnnotation> &markers, const VPNConnectionState &state, const ConnectionPanelState &panel)
{
    const ServerObjectPtr &location = state.location();
    const ServerObjectPtr &selected = panel.selectedServer;
    for (MapAnnotation &marker : markers) {
        // Clearing all flags first removes stale marks from locations no longer involved.
        marker.isConnected = false;
        marker.isConnecting = false;
        marker.isPaused = false;
        const ServerObjectPtr &place = marker.serverObject;
        // The switch target keeps showing as connecting while the old connection still reports
        // connected or paused.
        const bool switchingHere = panel.isSwitching && isSameLocation(selected, place);
        switch (state.kind()) {
        case StateCase::connecting:
        case StateCase::switching:
            marker.isConnecting = isSameLocation(location, place);
            break;
        case StateCase::connected:
            marker.isConnected = isSameLocation(location, place);
            marker.isConnecting = !marker.isConnected && switchingHere;
            break;
        case StateCase::paused:
            marker.isPaused = isSameLocation(location, place);
            marker.isConnecting = !marker.isPaused && switchingHere;
            break;
        case StateCase::disconnected:
        case StateCase::noInternet:
            // The state's location is not read here; the panel's selection and switch flag decide.
            marker.isConnecting = (panel.isConnecting && isSameLocation(selected, place)) || switchingHere;
            break;
        }
    }
}

QList<MapAnnotation> buildMarkers(const QList<ServerObjectPtr> &locations, const ConnectionPanelState &panel)
{
    QList<MapAnnotation> markers;
    markers.reserve(locations.size());
    for (const ServerObjectPtr &location : locations) {
        MapAnnotation &marker = markers.emplaceBack(location);
        // A paused connection also sets connected here, so such a marker carries both flags and
        // displayKind picks paused.
        marker.isConnected = isSameLocation(panel.connectedServer, location);
        marker.isConnecting = panel.isConnecting && isSameLocation(panel.selectedServer, location);
        marker.isPaused = panel.isPaused && isSameLocation(panel.connectedServer, location);
    }
    return markers;
}

ConnectionButtonState buttonState(const VPNConnectionState &state, const ConnectionPanelState &panel)
{
    // A logged-out user sees the login button whatever the connection state.
    if (!panel.isLoggedIn)
        return ConnectionButtonState::login();
    switch (state.kind()) {
    case StateCase::connecting:
        // A connecting state without a location falls back to the panel's selection.
        return ConnectionButtonState::connecting(state.location() ? state.location() : panel.selectedServer);
    case StateCase::connected:
        // Example: connected to Paris with Rome selected gives connectedOtherSelected(Rome). With
        // no selection, or with Paris selected, it stays connected(Paris).
        if (panel.selectedServer && !isSameLocation(panel.selectedServer, state.location()))
            return ConnectionButtonState::connectedOtherSelected(panel.selectedServer);
        return ConnectionButtonState::connected(state.location());
    case StateCase::paused:
        return ConnectionButtonState::paused(state.location());
    case StateCase::switching:
        return ConnectionButtonState::switching(state.location());
    case StateCase::disconnected:
        return ConnectionButtonState::smartConnect();
    case StateCase::noInternet:
        // Without internet, the last connected location kept by the panel decides between
        // connected and smart connect.
        if (panel.connectedServer)
            return ConnectionButtonState::connected(panel.connectedServer);
        return ConnectionButtonState::smartConnect();
    }
    // Reached only for a kind value outside the listed cases.
    return ConnectionButtonState::smartConnect();
}
