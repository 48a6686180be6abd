#pragma once

#include <QString>

#include "platform/systemvpn/NEVPNStatus.h"

// The states NetworkManager reports for a VPN connection (VpnState, VpnStateChanged).
enum class NMVpnConnectionState : uint {
    unknown = 0,
    prepare = 1,
    needAuth = 2,
    connect = 3,
    ipConfigGet = 4,
    activated = 5,
    failed = 6,
    disconnected = 7,
};

// Why a VPN connection changed state; the values NetworkManager sends with VpnStateChanged.
enum class NMVpnConnectionStateReason : uint {
    unknown = 0,
    none = 1,
    userDisconnected = 2,
    deviceDisconnected = 3,
    serviceStopped = 4,
    ipConfigInvalid = 5,
    connectTimeout = 6,
    serviceStartTimeout = 7,
    serviceStartFailed = 8,
    noSecrets = 9,
    loginFailed = 10,
    connectionRemoved = 11,
};

// prepare, need-auth, connect and ip-config-get read as connecting, activated as connected, failed and
// disconnected as disconnected; an unknown state reads as none of them (invalid).
NEVPNStatus statusFor(NMVpnConnectionState state);

// Why an attempt ended before its tunnel came up, in words, for the failure the layer reports.
QString describeFailure(NMVpnConnectionStateReason reason);
