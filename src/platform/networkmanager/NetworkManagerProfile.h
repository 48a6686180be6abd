#pragma once

#include <QString>
#include <chrono>

#include "platform/networkmanager/NetworkManagerBus.h"
#include "platform/systemvpn/VPNProfile.h"

// How our one profile reads as a NetworkManager connection of its strongSwan plugin: one connection
// per login, owned by that user (so a desktop's modify-own rule lets the user save it), shown by
// the desktop's network settings under our name. The password never enters it: it belongs to the
// user's secret agent.
class NetworkManagerProfile
{
public:
    static constexpr QStringView connectionId = u"Varnhold";
    static constexpr QStringView serviceType = u"org.freedesktop.NetworkManager.strongswan";

    // The same uuid for the same login on every run: the connection is found again and updated in place.
    static QString uuid(const QString &userName);
    // `caFile` empty: the plugin trusts the system's CA store. `timeout`: how long the plugin may
    // take to bring the tunnel up (whole seconds, at least one).
    static NMSettings settings(const NEVPNProtocolIKEv2 &ikev2, const QString &userName, const QString &caFile,
                               std::chrono::milliseconds timeout);
};
