#pragma once

#include <QList>

#include "app/scenes/map/ConnectionButtonState.h"
#include "app/scenes/map/ConnectionPanelState.h"
#include "app/scenes/map/MapAnnotation.h"
#include "core/model/ConnectionState.h"

// How the map screen mirrors a connection state into the panel, the markers and the main
// button. Pure: the view model adds what a state starts (recent entry, camera, delayed steps).

// The panel's flags and locations for `state`. `preferred` is the auto-connect location, used
// when connecting names none and no switch is under way. No-internet changes nothing.
void applyConnectionState(ConnectionPanelState &panel, const VPNConnectionState &state, const ServerObjectPtr &preferred);

// The panel as the unused input vpnStateChanged leaves it (it keeps the connected location
// through a switch and never clears the selection).
void applyReportedState(ConnectionPanelState &panel, const VPNConnectionState &state);

// Sets at most one flag of each marker from the state last applied and the panel.
void refreshMarkerFlags(QList<MapAnnotation> &markers, const VPNConnectionState &state, const ConnectionPanelState &panel);

// One new marker per location, in the given order, its flags from the panel alone.
QList<MapAnnotation> buildMarkers(const QList<ServerObjectPtr> &locations, const ConnectionPanelState &panel);

// The main button's state for the state last applied and the panel.
ConnectionButtonState buttonState(const VPNConnectionState &state, const ConnectionPanelState &panel);
