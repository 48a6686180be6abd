#pragma once

#include <QString>
#include <optional>

#include <qcorotask.h>

#include "core/api/session/CancellationToken.h"
#include "core/model/Options.h"

// The one IKEv2 profile in the system VPN preferences and its tunnel. Every operation but the silent
// stop starts from the stored profile; a change reaches the system only through a save.
class VPNConfigurationServiceProtocol
{
public:
    virtual ~VPNConfigurationServiceProtocol() = default;

    // Writes and saves the whole profile with on-demand on; the rules are the option's (always's when
    // none is given). Stores the password in the keychain. Throws VPNError or the keychain's error.
    virtual QCoro::Task<> configure(QString serverDomain, QString serverIP, QString username, QString password,
                                    std::optional<AutoConnectOption> autoconnectOption) = 0;
    virtual QCoro::Task<> enableOnDemand() = 0;
    // On-demand off, then the tunnel stops.
    virtual QCoro::Task<> disableOnDemand() = 0;
    // A refused start counts as started while the tunnel reads connecting or connected.
    virtual QCoro::Task<> startExistingVPNTunnel() = 0;
    // Stops the tunnel, clears on-demand and the kill-switch flags, deletes the VPN password.
    virtual QCoro::Task<> stopVPNTunnel() = 0;
    // Stops the tunnel and removes the profile; never throws. `token` cuts its wait short.
    virtual QCoro::Task<> silentStopVPNTunnel(CancellationToken token = {}) = 0;
    // Stop, a short pause, start; on-demand stays as stored. A cancelled pause throws.
    virtual QCoro::Task<> restartVPNTunnelKeepingOnDemand(CancellationToken token = {}) = 0;
    // As stopVPNTunnel, but never throws.
    virtual QCoro::Task<> clearConfiguration() = 0;
    // Stops the tunnel, waits for it to go down, removes the profile and the password.
    // A cancelled wait throws TaskCancellationError.
    virtual QCoro::Task<> deleteVPNProfile(CancellationToken token = {}) = 0;
    // Switches on-demand to match the option; nothing changes when it already does.
    virtual QCoro::Task<> configureAutoConnect(AutoConnectOption option) = 0;
    virtual QCoro::Task<> configureKillSwitch(bool enabled) = 0;
};
