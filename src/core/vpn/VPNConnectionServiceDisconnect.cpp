// Disconnect, server switch, reconnect, the gateway re-check and the invalid profile.
#include <QPointer>

#include "foundation/async/StartDetached.h"
#include "foundation/clock/Clock.h"
#include "core/gateway/GatewayServiceProtocol.h"
#include "core/vpn/NetworkReachabilityServiceProtocol.h"
#include "core/vpn/VPNConfigurationServiceProtocol.h"
#include "core/vpn/VPNConnectionService.h"
#include "core/vpn/VPNLog.h"
#include "core/vpn/VPNStateServiceProtocol.h"
#include "core/vpn/VPNStatusServiceProtocol.h"
#include "platform/systemvpn/SystemVPNManagerProtocol.h"

namespace {

// Fetches the gateway list and keeps the current gateway if an entry has the same base URL;
// otherwise it switches to the first listed gateway. An empty list or a failed fetch changes
// nothing.
QCoro::Task<> refreshGateways(QPointer<QObject> owner, GatewayServiceProtocol &gatewayService, GatewayModel current)
{
    QList<GatewayModel> list;
    try {
        list = co_await gatewayService.fetchGateways();
    } catch (const std::exception &error) {
        qCInfo(lcVPN) << "gateway re-check failed:" << error.what();
        co_return;
    }
    // The service may be gone once the fetch returns; in that case the gateway service is not
    // touched.
    if (!owner)
        co_return;
    // Example: if the second entry's base URL equals the current one, current is set again and the
    // first entry is ignored.
    const QString currentName = gatewayBaseURL(current.name);
    for (const GatewayModel &gateway : list) {
        if (gatewayBaseURL(gateway.name) == currentName) {
            gatewayService.setCurrentGateway(current);
            co_return;
        }
    }
    if (!list.isEmpty())
        gatewayService.setCurrentGateway(list.first());
}

} // namespace

QCoro::Task<> VPNConnectionService::disconnect(DisconnectReason reason)
{
    // a pause turned away (gate, path or unknown server) changes nothing at all
    if (reason.kind() == DisconnectReason::Case::pause && !admitPause())
        co_return;
    QPointer self(this);
    // A disconnect starts with the flag clear and then takes the slot, which cancels any running
    // connect or switch.
    m_isConnectionCancelled = false;
    const CancellationToken token = beginOperation();
    co_await performDisconnect(reason, token);
    // endOperation leaves the slot alone if a later operation took it during the disconnect.
    if (self)
        endOperation(token);
}

QCoro::Task<> VPNConnectionService::performDisconnect(DisconnectReason reason, CancellationToken token)
{
    QPointer self(this);
    switch (reason.kind()) {
    case DisconnectReason::Case::disconnect: {
        // The stored pause is dropped first, so its timer cannot call resumeVPN after this
        // disconnect.
        forgetPause();
        // cancels this disconnect's own token too: its later waits end at once, its steps still run
        co_await performCancellation(true, true);
        // a connect begun while the tunnel stopped owns the state and the tunnel now
        if (!self || isSuperseded(token))
            co_return;
        m_stateService.setPauseMode(std::nullopt);
        // Logout deletes the profile; only if the delete fails is the tunnel stopped silently
        // instead.
        if (reason.isLogout()) {
            bool deleted = true;
            try {
                co_await m_configurationService.deleteVPNProfile(token);
            } catch (const std::exception &) {
                deleted = false;
            }
            if (!self)
                co_return;
            if (!deleted)
                co_await m_configurationService.silentStopVPNTunnel(token);
        } else {
            // Cancels again anything begun since the first cancellation, then stops the tunnel a
            // second time.
            co_await performCancellation(false, true);
            if (!self)
                co_return;
            try {
                co_await m_configurationService.stopVPNTunnel();
            } catch (const std::exception &) {
                // the first cancellation already tried
            }
        }
        // Checked again because the stops awaited; an operation that superseded this one keeps the
        // state it published.
        if (!self || isSuperseded(token))
            co_return;
        // clearStateBeforeNoInternet runs before publishRestingState, which picks disconnected or
        // noInternet from reachability.
        m_stateService.clearStateBeforeNoInternet();
        publishRestingState();
        // Only a plain disconnect, not a logout, starts the detached gateway re-check.
        if (!reason.isLogout())
            refreshGatewaysIfNeeded();
        break;
    }
    // The pause mode is published before the cancellation. That cancellation passes
    // isFullDisconnect false, so disconnected is not published over it; admitPause has already run
    // in disconnect.
    case DisconnectReason::Case::pause:
        m_stateService.setPauseMode(*reason.mode());
        co_await performCancellation(false, false);
        if (self)
            co_await performPause(*reason.mode());
        break;
    case DisconnectReason::Case::serverSwitch:
        co_await handleServerSwitch(reason.server(), reason.connectTo(), token);
        break;
    }
}

QCoro::Task<> VPNConnectionService::handleServerSwitch(ServerObjectPtr server, LocationForConnect connectTo,
                                                       CancellationToken token)
{
    QPointer self(this);
    // A switch drops any pause: its timer, the paused server and the shown pause mode, but not the
    // stored record.
    cancelPauseTimer();
    m_pausedServer = nullptr;
    m_stateService.clearPauseMode();
    // The profile is cleared first; the wait below then polls until the tunnel reads disconnected.
    co_await m_configurationService.clearConfiguration();
    if (!self || isSuperseded(token))
        co_return;
    m_stateService.startSwitching(server);
    // down is false when switchLimit passed first; the switch then ends as failed without
    // attempting a connect.
    const bool down = co_await waitForSwitchDisconnect();
    if (!self)
        co_return;
    bool success = false;
    if (down) {
        try {
            // Runs under the switch's own token; connect errors are logged, not rethrown.
            co_await performConnection(server, false, connectTo, token);
            success = true;
        } catch (const std::exception &error) {
            qCInfo(lcVPN) << "server switch failed:" << error.what();
        }
    }
    // a connect that took over has ended the switch already, a newer switch runs its own
    if (self && !isSuperseded(token))
        m_stateService.completeSwitching(success && !m_isConnectionCancelled, server);
}

// Polls every switchPoll (100 ms by default) until switchLimit (10 s by default) has passed since
// the start, so roughly a hundred polls. Returns false as well when the service is destroyed.
QCoro::Task<bool> VPNConnectionService::waitForSwitchDisconnect()
{
    QPointer self(this);
    const QDateTime start = m_clock.now();
    // keeps its pace when cancelled: the new operation may still need the tunnel down
    while (self && m_manager.status() != NEVPNStatus::disconnected) {
        if (start.msecsTo(m_clock.now()) >= m_timing.switchLimit.count())
            co_return false;
        // The service is passed as the sleep's context; once it is gone, the loop condition ends
        // the wait.
        co_await m_clock.sleep(m_timing.switchPoll, self.data());
    }
    co_return bool(self);
}

// Does nothing without a current server or unless the status reads connected. Otherwise it runs a
// city switch to that same server, which tears the tunnel down and connects it again.
QCoro::Task<> VPNConnectionService::reconnect()
{
    const ServerObjectPtr server = m_stateService.getCurrentConnectedServer();
    if (server && m_vpnStatusService.connectionStatus() == NEVPNStatus::connected)
        co_await disconnect(DisconnectReason::serverSwitch(server, LocationForConnect::city));
}

// Detached, so the disconnect does not wait on the network; the QPointer lets the task notice that
// the service has ended.
void VPNConnectionService::refreshGatewaysIfNeeded()
{
    startDetached(refreshGateways(QPointer<QObject>(this), m_gatewayService, m_gatewayService.currentGateway()), this,
                  "gateway re-check");
}

void VPNConnectionService::bindServers()
{
    // a connection delivers changes only, so the value at subscription time is skipped
    QObject::connect(&m_vpnStatusService, &VPNStatusServiceProtocol::connectionStatusChanged, this,
                     [this](NEVPNStatus status) {
                         if (status == NEVPNStatus::invalid)
                             handleInvalidStatus();
                     });
}

// An invalid profile clears everything about the pause, including the stored record, and publishes
// disconnected without touching the running operation.
void VPNConnectionService::handleInvalidStatus()
{
    forgetPause();
    m_stateService.setPauseMode(std::nullopt);
    m_stateService.updateConnectionState(VPNConnectionState::disconnected());
}
