/*
 * Derives the one published connection state from the tunnel status, the network reachability flag
 * and states that callers announce through the connecting, pause, switching and disconnection
 * calls. At construction it publishes connected from the stored city when the tunnel is already
 * up, or it schedules a pause restored from its stored record. Once setStateService supplies a
 * service, each change of either source starts a debounce timer. When it fires, the current pair
 * is dropped if it equals the last handled one, and otherwise it is queued and handled one at a
 * time by a detached coroutine. The handlers share the cached server and IP, the paused server and
 * mode, the switching and resuming flags, and the state saved before an outage.
 */
#include "core/vpn/VPNStateService.h"

#include <QPointer>
#include <QScopeGuard>

#include "foundation/async/StartDetached.h"
#include "foundation/clock/Clock.h"
#include "core/servers/ServersServiceProtocol.h"
#include "core/settings/UserDefaultsStorageProtocol.h"
#include "core/vpn/NetworkReachabilityServiceProtocol.h"
#include "core/vpn/PauseRecord.h"
#include "core/vpn/VPNLog.h"
#include "core/vpn/VPNStatusServiceProtocol.h"

using Case = VPNConnectionState::Case;

VPNStateService::VPNStateService(UserDefaultsStorageProtocol &userDefaultsManager,
                                 VPNStatusServiceProtocol &vpnStatusService, ServersServiceProtocol &serversService,
                                 NetworkReachabilityServiceProtocol &networkReachability, Clock &clock,
                                 StateMachineTiming timing, QObject *parent)
    : VPNStateServiceProtocol(parent)
    , m_userDefaultsStorage(userDefaultsManager)
    , m_vpnStatusService(vpnStatusService)
    , m_serversService(serversService)
    , m_networkReachability(networkReachability)
    , m_clock(clock)
    , m_timing(timing)
{
    // In the restored-pause case nothing is published here, so m_state keeps its default value
    // until restoredPauseDelay has passed.
    initializeState();
}

VPNStateService::~VPNStateService() = default;

// Every state change goes through here, and the signal fires even when the new state equals the
// current one.
void VPNStateService::publish(const VPNConnectionState &state)
{
    m_state = state;
    emit connectionStateChanged(state);
}

void VPNStateService::announce(const VPNConnectionState &state)
{
    // the tunnel may have gone down and up again since the last handled pair; that pair must count
    m_lastPair.reset();
    publish(state);
}

void VPNStateService::initializeState()
{
    // A tunnel already up at launch takes precedence over any stored pause. The state becomes
    // connected to the stored city's server, or disconnected when no city is stored or the servers
    // service no longer knows it.
    if (m_vpnStatusService.connectionStatus() == NEVPNStatus::connected) {
        const std::optional<QString> city = m_userDefaultsStorage.connectedCity();
        const ServerObjectPtr server = city ? m_serversService.serverObject(*city) : nullptr;
        if (server) {
            m_cachedServer = server;
            publish(VPNConnectionState::connected(server));
        } else {
            publish(VPNConnectionState::disconnected());
        }
        return;
    }
    const std::optional<VPNConnectionState> paused = restorePauseStateFromCache();
    if (!paused) {
        publish(VPNConnectionState::disconnected());
        return;
    }
    // The timer is kept in m_restoredPause so it outlives this call. The lambda captures the
    // paused state by value and publishes it through announce, which with default timing happens
    // 100 ms after construction.
    m_restoredPause = m_clock.createTimer();
    connect(m_restoredPause.get(), &ClockTimer::timeout, this, [this, state = *paused] { announce(state); });
    m_restoredPause->start(m_timing.restoredPauseDelay);
}

std::optional<VPNConnectionState> VPNStateService::restorePauseStateFromCache()
{
    const std::optional<PauseRecord> record = PauseRecord::read(m_userDefaultsStorage);
    // A record with zero or negative seconds left at the clock's current time counts as expired
    // and restores nothing.
    if (!record || record->remainingSeconds(m_clock.now()) <= 0)
        return std::nullopt;
    const ServerObjectPtr server = record->cityCode ? m_serversService.serverObject(*record->cityCode) : nullptr;
    if (!server)
        return std::nullopt;
    // Fields change only on success, so handlers see the restored pause mode as owning the state,
    // just as a pause set at run time would.
    m_cachedServer = server;
    m_currentPauseMode = record->mode;
    return VPNConnectionState::paused(server, record->mode);
}

// The pointer is stored on every call, but bindings are made at most once: on the first call with
// a non-null service, because setupBindings returns early once m_debounce exists.
void VPNStateService::setStateService(StateServiceProtocol *stateService)
{
    m_stateService = stateService;
    setupBindings();
}

void VPNStateService::setupBindings()
{
    if (!m_stateService || m_debounce)
        return;
    m_debounce = m_clock.createTimer();
    // pairChanged calls start on this timer for every change. deliverPair therefore reads whatever
    // pair is current when the timer fires, not the pair that triggered it.
    connect(m_debounce.get(), &ClockTimer::timeout, this, &VPNStateService::deliverPair);
    connect(&m_vpnStatusService, &VPNStatusServiceProtocol::connectionStatusChanged, this,
            &VPNStateService::pairChanged);
    connect(&m_networkReachability, &NetworkReachabilityServiceProtocol::isConnectedChanged, this,
            &VPNStateService::pairChanged);
    pairChanged(); // both sources already hold a value
}

void VPNStateService::pairChanged()
{
    m_debounce->start(m_timing.debounce);
}

void VPNStateService::deliverPair()
{
    // Values that came and went inside the debounce window are never handled. A pair equal to the
    // last handled one is dropped, and announce clears m_lastPair so that the same pair counts
    // again after a state set by a caller.
    const StatusPair pair{m_vpnStatusService.connectionStatus(), m_networkReachability.isConnected()};
    if (m_lastPair == pair)
        return;
    m_lastPair = pair;
    // The pair is queued instead of being handled here. A running drain picks it up, so at most
    // one drain runs at a time.
    m_pendingPairs.append(pair);
    if (!m_draining)
        startDetached(drainPairs(), this, "connection state update");
}

QCoro::Task<> VPNStateService::drainPairs()
{
    // The QPointer lets the loop stop if the service is destroyed while a handler is suspended.
    QPointer self(this);
    m_draining = true;
    // however the drain ends, the next pair must be able to start a new one
    const auto drained = qScopeGuard([self] {
        if (self)
            self->m_draining = false;
    });
    while (self && !m_pendingPairs.isEmpty()) {
        try {
            // Pairs are handled in arrival order, and each handler is awaited before the next pair
            // is taken. A std::exception is logged and the loop moves on, while any other
            // exception leaves the drain and reaches startDetached.
            co_await handleStatusChanges(m_pendingPairs.takeFirst());
        } catch (const std::exception &error) {
            qCWarning(lcVPN) << "a connection state update failed:" << error.what();
        }
    }
}

QCoro::Task<> VPNStateService::handleStatusChanges(StatusPair pair)
{
    if (!pair.isConnected) {
        if (pair.status == NEVPNStatus::connected) {
            QPointer self(this);
            // A connected tunnel without network is not acted on at once. After noInternetRecheck
            // (200 ms by default) reachability is read again, and noInternet is published only if
            // the network is still down.
            co_await m_clock.sleep(m_timing.noInternetRecheck, this);
            if (self && !m_networkReachability.isConnected())
                publish(VPNConnectionState::noInternet());
            co_return;
        }
        handleNetworkDown();
        co_return;
    }
    // With the network back, a noInternet state is resolved from the tunnel status alone.
    if (m_state.kind() == Case::noInternet) {
        handleNoInternetWithNetwork(pair.status);
        co_return;
    }
    // With the network up, statuses other than connected and disconnected change nothing here.
    if (pair.status == NEVPNStatus::disconnected)
        handleDisconnectedStatus();
    else if (pair.status == NEVPNStatus::connected)
        handleConnectedStatus();
}

void VPNStateService::handleNetworkDown()
{
    switch (m_state.kind()) {
    // While connecting, the state is republished as connecting to the cached server, which may be
    // null. The server's city is stored when the server exists.
    case Case::connecting:
        publish(VPNConnectionState::connecting(m_cachedServer));
        if (m_cachedServer)
            storeConnectedCity(m_cachedServer);
        break;
    case Case::noInternet:
    case Case::paused:
    case Case::switching:
        break;
    case Case::connected:
        // The connected state is saved so it can be restored once the network returns. While a
        // resume from a pause is running, no noInternet is published.
        if (m_resumingAfterPause)
            break;
        m_stateBeforeNoInternet = m_state;
        publish(VPNConnectionState::noInternet());
        break;
    case Case::disconnected:
        if (m_resumingAfterPause)
            break;
        // Coming from disconnected, no earlier state is kept, so a later tunnel report is resolved
        // from the stored city instead.
        m_stateBeforeNoInternet.reset();
        publish(VPNConnectionState::noInternet());
        break;
    }
}

void VPNStateService::handleNoInternetWithNetwork(NEVPNStatus status)
{
    switch (status) {
    case NEVPNStatus::invalid:
    case NEVPNStatus::disconnecting:
        publish(VPNConnectionState::disconnected());
        m_stateBeforeNoInternet.reset();
        break;
    case NEVPNStatus::disconnected: {
        if (!m_stateBeforeNoInternet) {
            publish(VPNConnectionState::disconnected());
            break;
        }
        // If the tunnel was connected or paused before the outage, noInternet stays in place.
        // Otherwise the state falls to disconnected.
        const Case before = m_stateBeforeNoInternet->kind();
        if (before == Case::connected || before == Case::paused)
            break; // no internet until the tunnel comes back
        publish(VPNConnectionState::disconnected());
        m_stateBeforeNoInternet.reset();
        break;
    }
    case NEVPNStatus::connecting:
    case NEVPNStatus::reasserting:
        break;
    case NEVPNStatus::connected:
        restoreConnectedStateFromCache();
        break;
    }
}

void VPNStateService::handleConnectedStatus()
{
    switch (m_state.kind()) {
    case Case::noInternet:
        // Returning from no internet to a tunnel that was connected or paused, the state becomes
        // connected to that earlier server, even when it had been paused.
        if (m_stateBeforeNoInternet
            && (m_stateBeforeNoInternet->kind() == Case::connected || m_stateBeforeNoInternet->kind() == Case::paused)) {
            const ServerObjectPtr server = m_stateBeforeNoInternet->location();
            publish(VPNConnectionState::connected(server));
            m_cachedServer = server;
            writeIPBack();
            m_stateBeforeNoInternet.reset();
            return;
        }
        restoreConnectedStateFromCache();
        return;
    case Case::switching:
    case Case::connecting: {
        // The target comes from the state, or else from the stored city. With no stored city
        // nothing happens, and a city the servers service no longer knows ends in disconnected.
        ServerObjectPtr server = m_state.location();
        if (!server) {
            const std::optional<QString> city = m_userDefaultsStorage.connectedCity();
            if (!city)
                return;
            server = m_serversService.serverObject(*city);
            if (!server) {
                publish(VPNConnectionState::disconnected());
                return;
            }
        }
        connectTo(server);
        return;
    }
    case Case::connected:
        // A connected report on a connected state ends the resume-after-pause window.
        m_resumingAfterPause = false;
        return;
    case Case::paused:
        // the pause owns the state until resumed: a pair from before it took the tunnel down is stale
        if (m_currentPauseMode)
            return;
        restoreConnectedStateFromCache();
        return;
    case Case::disconnected:
        restoreConnectedStateFromCache();
        return;
    }
}

void VPNStateService::connectTo(const ServerObjectPtr &server)
{
    m_cachedServer = server;
    publish(VPNConnectionState::connected(server));
    // This writes back the IP already cached, if any; connectTo does not look up a new one.
    writeIPBack();
}

void VPNStateService::handleDisconnectedStatus()
{
    // A disconnected report is ignored while a pause mode is set, a switch is in progress or a
    // resume is running.
    if (m_currentPauseMode || m_isSwitchingInProgress || m_resumingAfterPause)
        return;
    // From noInternet, the state becomes disconnected only if the network is up and the tunnel was
    // neither connected nor paused before the outage.
    if (m_state.kind() == Case::noInternet) {
        if (!m_networkReachability.isConnected())
            return;
        if (m_stateBeforeNoInternet
            && (m_stateBeforeNoInternet->kind() == Case::connected || m_stateBeforeNoInternet->kind() == Case::paused))
            return;
    }
    // on-demand tries again after a failed attempt; one that failed for a reason the system gives (refused
    // credentials, no IKEv2 service) ends the connecting state
    if (m_state.kind() == Case::connecting && !m_vpnStatusService.lastDisconnectError())
        return;
    publish(VPNConnectionState::disconnected());
}

void VPNStateService::restoreConnectedStateFromCache()
{
    // The stored city is trusted only while the tunnel reports connected right now.
    if (m_vpnStatusService.connectionStatus() != NEVPNStatus::connected) {
        publish(VPNConnectionState::disconnected());
        return;
    }
    std::optional<QString> city = m_userDefaultsStorage.connectedCity();
    const std::optional<QString> ip = m_userDefaultsStorage.ipAddress();
    // When no city is stored, the preferred auto-connect server is used instead. For example, no
    // stored city with a known preferred server gives connected to that server.
    if (!city)
        city = m_userDefaultsStorage.preferredAutoConnectServer();
    const ServerObjectPtr server = city ? m_serversService.serverObject(*city) : nullptr;
    if (!server) {
        publish(VPNConnectionState::disconnected());
        return;
    }
    m_cachedServer = server;
    // A missing stored IP clears m_cachedIP, so writeIPBack then writes nothing.
    m_cachedIP = ip;
    publish(VPNConnectionState::connected(server));
    writeIPBack();
}

void VPNStateService::updateConnectionState(const VPNConnectionState &state)
{
    // Leaving noInternet for disconnected forgets the state saved before the outage. A later
    // disconnected report is then not held back by it. The state is published before the caches
    // are updated.
    if (m_state.kind() == Case::noInternet && state.kind() == Case::disconnected)
        m_stateBeforeNoInternet.reset();
    announce(state);
    updateCachedData(state);
}

void VPNStateService::updateCachedData(const VPNConnectionState &state)
{
    // connected caches the server and rewrites the IP, and paused caches only the server.
    // connecting and switching store the server's city, while disconnected and noInternet leave
    // the caches as they are.
    switch (state.kind()) {
    case Case::connected:
        m_cachedServer = state.location();
        writeIPBack();
        break;
    case Case::paused:
        m_cachedServer = state.location();
        break;
    case Case::switching:
    case Case::connecting:
        if (state.location())
            storeConnectedCity(state.location());
        break;
    case Case::disconnected:
    case Case::noInternet:
        break;
    }
}

void VPNStateService::setConnectingServer(const ServerObjectPtr &server)
{
    announce(VPNConnectionState::connecting(server));
    if (server)
        storeConnectedCity(server);
}

void VPNStateService::setPauseMode(std::optional<PauseMode> mode)
{
    // The mode is stored even without network, which keeps disconnected reports ignored. In that
    // case, though, no paused state is published and no paused server is recorded.
    m_currentPauseMode = mode;
    if (!m_networkReachability.isConnected())
        return;
    if (mode) {
        // A pause needs a cached server. Its server is remembered so the resume knows where to
        // reconnect.
        if (!m_cachedServer)
            return;
        m_pausedServer = m_cachedServer;
        announce(VPNConnectionState::paused(m_cachedServer, *mode));
        return;
    }
    if (!m_pausedServer)
        return;
    // std::exchange clears the paused server, so a second resume call publishes nothing.
    const ServerObjectPtr server = std::exchange(m_pausedServer, nullptr);
    announce(VPNConnectionState::connecting(server));
    storeConnectedCity(server);
}

void VPNStateService::clearPauseMode()
{
    m_currentPauseMode.reset();
    m_pausedServer = nullptr;
}

void VPNStateService::startSwitching(const ServerObjectPtr &server)
{
    // The stored city and IP are cleared first, and then the new server's city is stored. The
    // switching flag keeps disconnected reports from ending the switching state.
    clearCachedData();
    m_isSwitchingInProgress = true;
    announce(VPNConnectionState::switching(server));
    storeConnectedCity(server);
}

void VPNStateService::completeSwitching(bool success, const ServerObjectPtr &connectedServer)
{
    m_isSwitchingInProgress = false;
    if (!success || !connectedServer) {
        handleDisconnection();
        return;
    }
    m_cachedServer = connectedServer;
    // connected is published here only if the tunnel already reports it. Otherwise
    // handleConnectedStatus publishes it later, when the tunnel's connected report arrives on the
    // switching state.
    if (m_vpnStatusService.connectionStatus() == NEVPNStatus::connected) {
        announce(VPNConnectionState::connected(connectedServer));
        writeIPBack();
    }
}

void VPNStateService::handleDisconnection()
{
    m_isSwitchingInProgress = false;
    updateConnectionState(VPNConnectionState::disconnected());
}

void VPNStateService::clearCachedData()
{
    m_userDefaultsStorage.setConnectedCity(std::nullopt);
    m_userDefaultsStorage.setIpAddress(std::nullopt);
    m_cachedServer = nullptr;
    m_cachedIP.reset();
}

bool VPNStateService::isDisconnecting() const
{
    return m_vpnStatusService.connectionStatus() == NEVPNStatus::disconnecting;
}

void VPNStateService::storeConnectedCity(const ServerObjectPtr &server)
{
    // The server is dereferenced without a check, so every caller passes a non-null one.
    m_userDefaultsStorage.setConnectedCity(server->cityCode());
}

void VPNStateService::writeIPBack()
{
    // An empty cache leaves the stored IP untouched.
    if (m_cachedIP)
        m_userDefaultsStorage.setIpAddress(m_cachedIP);
}
