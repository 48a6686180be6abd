/*
 * Translates NetworkManager's VPN connection states into the layer's status, and its state-change
 * reasons into failure text for the user. Both functions are plain switches with a fallback for
 * raw values outside the enums.
 */
#include "platform/networkmanager/NetworkManagerVPNState.h"

// The four in-progress states all read as connecting, and failed and disconnected both read as
// disconnected. The status alone therefore does not tell a failure from a stop; only the reason
// does.
NEVPNStatus statusFor(NMVpnConnectionState state)
{
    switch (state) {
    case NMVpnConnectionState::prepare:
    case NMVpnConnectionState::needAuth:
    case NMVpnConnectionState::connect:
    case NMVpnConnectionState::ipConfigGet:
        return NEVPNStatus::connecting;
    case NMVpnConnectionState::activated:
        return NEVPNStatus::connected;
    case NMVpnConnectionState::failed:
    case NMVpnConnectionState::disconnected:
        return NEVPNStatus::disconnected;
    case NMVpnConnectionState::unknown:
        break;
    }
    // Reached for unknown and for any raw value outside the enum. For example, a state of 8 cast
    // into NMVpnConnectionState matches no case and yields invalid.
    return NEVPNStatus::invalid;
}

QString describeFailure(NMVpnConnectionStateReason reason)
{
    // Nothing is filtered here: userDisconnected and every other reason is given words, whether or
    // not it counts as a failure.
    switch (reason) {
    case NMVpnConnectionStateReason::unknown:
    case NMVpnConnectionStateReason::none:
        // what the strongSwan plugin reports for a refused login and for an untrusted certificate alike
        return QStringLiteral("The VPN server refused the connection, or its certificate is not trusted");
    case NMVpnConnectionStateReason::userDisconnected:
        return QStringLiteral("The VPN connection was stopped");
    case NMVpnConnectionStateReason::deviceDisconnected:
        return QStringLiteral("The network connection under the VPN went down");
    case NMVpnConnectionStateReason::serviceStopped:
        return QStringLiteral("The VPN service stopped");
    case NMVpnConnectionStateReason::ipConfigInvalid:
        return QStringLiteral("The VPN server sent an invalid IP configuration");
    case NMVpnConnectionStateReason::connectTimeout:
        return QStringLiteral("The VPN server did not answer in time");
    case NMVpnConnectionStateReason::serviceStartTimeout:
        return QStringLiteral("The VPN service did not start in time");
    case NMVpnConnectionStateReason::serviceStartFailed:
        return QStringLiteral("The VPN service could not be started");
    case NMVpnConnectionStateReason::noSecrets:
        return QStringLiteral("No VPN password was provided");
    case NMVpnConnectionStateReason::loginFailed:
        return QStringLiteral("The VPN login failed");
    case NMVpnConnectionStateReason::connectionRemoved:
        return QStringLiteral("The VPN connection was removed");
    }
    // Reasons past connectionRemoved land here with their raw number. For example, reason 12 gives
    // "The VPN connection failed (reason 12)".
    return QStringLiteral("The VPN connection failed (reason %1)").arg(uint(reason));
}
