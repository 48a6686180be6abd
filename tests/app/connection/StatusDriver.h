/*
 * StatusDriver holds fake services and a manager built over them. drive(name) first publishes
 * disconnected and then the state that the name selects. It pumps events, and for names ending in
 * "IP" it also sends an address and pumps again, so the manager has settled when drive returns.
 */
#pragma once

#include <QString>
#include <vector>

#include "app/connection/ConnectionStatusManager.h"
#include "ConnectionTestSupport.h"
#include "tests/support/doubles/FakeAuthService.h"
#include "tests/support/doubles/FakeIPMonitoringService.h"
#include "tests/support/doubles/FakeVPNStateService.h"
#include "tests/support/Harness.h"

// A manager over fake services, driven into each state a status line can show.
struct StatusDriver
{
    // The states by name, in the order the screenshots show them.
    static const std::vector<const char *> &names()
    {
        // Every name here is handled by drive; "notConnected" matches no branch and so stays
        // disconnected.
        static const std::vector<const char *> all{"notConnected", "connecting", "switching", "connected",
                                                   "connectedIP",  "paused",     "pausedIP",  "noInternet"};
        return all;
    }

    void drive(const QString &name)
    {
        const ServerObjectPtr server = location(QStringLiteral("Stockholm"), QStringLiteral("Sweden"));
        // The connected server is set so a switching state can name Oslo as the server being left.
        vpnState.connectedServer = location(QStringLiteral("Oslo"), QStringLiteral("Norway"));
        // Resetting to disconnected first makes each drive start from the same state, whatever the
        // previous call left.
        vpnState.publish(VPNConnectionState::disconnected());
        if (name == QLatin1String("connecting"))
            vpnState.publish(VPNConnectionState::connecting(server));
        else if (name == QLatin1String("switching"))
            vpnState.publish(VPNConnectionState::switching(server));
        else if (name.startsWith(QLatin1String("connected")))
            vpnState.publish(VPNConnectionState::connected(server));
        else if (name.startsWith(QLatin1String("paused")))
            vpnState.publish(VPNConnectionState::paused(server, PauseMode::fifteenMinutes));
        else if (name == QLatin1String("noInternet"))
            vpnState.publish(VPNConnectionState::noInternet());
        pumpEvents();
        // The IP is sent only after the state has been delivered, so it arrives in that state.
        if (name.endsWith(QLatin1String("IP"))) {
            ip.send(QStringLiteral("203.0.113.74"));
            pumpEvents();
        }
    }

    FakeVPNStateService vpnState;
    FakeIPMonitoringService ip;
    FakeAuthService auth{true};
    // Declared after the services, so they exist before the manager that takes them by reference.
    ConnectionStatusManager manager{vpnState, ip, auth};
};
