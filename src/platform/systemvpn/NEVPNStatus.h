#pragma once

#include <QString>

// Status of the system's VPN connection; the raw values are part of logs and stored state.
enum class NEVPNStatus : int {
    invalid = 0,
    disconnected = 1,
    connecting = 2,
    connected = 3,
    reasserting = 4,
    disconnecting = 5,
};

// "Invalid", "Disconnected", ... or "Unknown(<raw>)" for a value outside the cases.
QString description(NEVPNStatus status);
