#pragma once

#include <QString>

#include "app/controls/AnimatedBorderModifier.h"
#include "app/scenes/map/ConnectionButtonState.h"
#include "core/model/ConnectionState.h"

// What the panel's main button reads: the panel's flags and the connection state the core
// publishes. The button derives its own state from these, not the view model's.
struct MainButtonInputs
{
    bool isLoggedIn = false;
    bool isConnected = false;
    bool isConnecting = false;
    bool isSwitching = false;
    bool isPaused = false;
    VPNConnectionState currentVPNState;
    ServerObjectPtr selectedServer;
    ServerObjectPtr connectedServer;
};

// The main button's decisions, pure so that both faces of the panel share them.
namespace MainButtonRules {

enum class Action { connect, disconnect, login, cancel, resume };
// Which row sits above the button.
enum class Summary { unprotected, connecting, location };

ConnectionButtonState buttonState(const MainButtonInputs &inputs);
Action action(const ConnectionButtonState &state);
// Login and smart connect are filled; every state about a location has the outlined look.
bool isFilledStyle(const ConnectionButtonState &state);
Summary summary(const ConnectionButtonState &state);
BorderAnimationState::Value ringState(const MainButtonInputs &inputs, const ConnectionButtonState &state);
// The status dot and the pause control show only beside the connected location, and not while a
// connect or a switch is under way: a pause then would cut the attempt off and leave the tunnel down.
bool showsConnectionControls(const MainButtonInputs &inputs, const ConnectionButtonState &state);
// The button's short name for a country: the Emirates are "UAE".
QString countryDisplayTitle(const QString &countryCode, const QString &fullName);

} // namespace MainButtonRules
