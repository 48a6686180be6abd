/*
 * Holds the main button's decisions as free functions. buttonState turns the inputs into one
 * ConnectionButtonState. action, isFilledStyle and summary read only that state, while ringState
 * and showsConnectionControls read both.
 */
#include "app/scenes/map/panel/MainButtonRules.h"

#include "app/scenes/map/SameLocation.h"

namespace MainButtonRules {

ConnectionButtonState buttonState(const MainButtonInputs &in)
{
    if (!in.isLoggedIn)
        return ConnectionButtonState::login();
    const ServerObjectPtr &location = in.currentVPNState.location();
    switch (in.currentVPNState.kind()) {
    case VPNConnectionState::Case::connecting:
        // When the core's state carries no location, the panel's selected server names the
        // attempt.
        return ConnectionButtonState::connecting(location ? location : in.selectedServer);
    case VPNConnectionState::Case::connected:
        // Connected, but another place is picked: the button offers that place, as a switch while
        // one is under way.
        if (in.selectedServer && !isSameLocation(in.selectedServer, location))
            return in.isSwitching ? ConnectionButtonState::switching(in.selectedServer)
                                  : ConnectionButtonState::connectedOtherSelected(in.selectedServer);
        return ConnectionButtonState::connected(location);
    case VPNConnectionState::Case::paused:
        return ConnectionButtonState::paused(location);
    case VPNConnectionState::Case::switching:
        return ConnectionButtonState::switching(location);
    case VPNConnectionState::Case::disconnected:
        // The core reports disconnected while the panel flags a connect or switch, so the button
        // shows connecting to the selected server.
        if (in.isConnecting || in.isSwitching)
            return ConnectionButtonState::connecting(in.selectedServer);
        if (in.isConnected && in.connectedServer)
            return ConnectionButtonState::connected(in.connectedServer);
        return ConnectionButtonState::smartConnect();
    case VPNConnectionState::Case::noInternet:
        // Without internet, the button keeps the panel's connected server if there is one.
        return in.connectedServer ? ConnectionButtonState::connected(in.connectedServer)
                                  : ConnectionButtonState::smartConnect();
    }
    return ConnectionButtonState::smartConnect();
}

Action action(const ConnectionButtonState &state)
{
    switch (state.kind()) {
    case ConnectionButtonState::Case::connecting:
    case ConnectionButtonState::Case::switching:
        return Action::cancel;
    case ConnectionButtonState::Case::connected:
    case ConnectionButtonState::Case::connectedOtherSelected:
        return Action::disconnect;
    case ConnectionButtonState::Case::paused:
        return Action::resume;
    case ConnectionButtonState::Case::login:
        return Action::login;
    case ConnectionButtonState::Case::smartConnect:
        return Action::connect;
    }
    return Action::connect;
}

bool isFilledStyle(const ConnectionButtonState &state)
{
    return state.kind() == ConnectionButtonState::Case::login || state.kind() == ConnectionButtonState::Case::smartConnect;
}

Summary summary(const ConnectionButtonState &state)
{
    if (isFilledStyle(state))
        return Summary::unprotected;
    return state.location() ? Summary::location : Summary::connecting;
}

BorderAnimationState::Value ringState(const MainButtonInputs &in, const ConnectionButtonState &state)
{
    const VPNConnectionState::Case vpn = in.currentVPNState.kind();
    // Both the panel's flags and the core's state are checked, so the ring animates as soon as
    // either side reports an attempt.
    if (in.isConnecting || vpn == VPNConnectionState::Case::connecting || vpn == VPNConnectionState::Case::switching
        || in.isSwitching)
        return BorderAnimationState::Animating;
    if (state.kind() == ConnectionButtonState::Case::connected)
        return in.isPaused ? BorderAnimationState::Paused : BorderAnimationState::Selected;
    return BorderAnimationState::Normal;
}

bool showsConnectionControls(const MainButtonInputs &in, const ConnectionButtonState &state)
{
    if (ringState(in, state) == BorderAnimationState::Animating)
        return false;
    return in.isConnected && isSameLocation(in.connectedServer, state.location());
}

QString countryDisplayTitle(const QString &countryCode, const QString &fullName)
{
    static const QString short_ = QStringLiteral("UAE");
    // Code "ARE" gives "UAE" whatever the full name.
    if (countryCode == QLatin1String("AE") || countryCode == QLatin1String("UAE") || countryCode == QLatin1String("ARE"))
        return short_;
    // A full name containing the phrase, in any letter case, is also shortened when the code does
    // not match.
    if (fullName.contains(QLatin1String("United Arab Emirates"), Qt::CaseInsensitive))
        return short_;
    return fullName;
}

} // namespace MainButtonRules
