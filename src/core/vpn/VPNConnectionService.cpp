/*
 * Runs the connect road of the service and keeps its cancellation bookkeeping. Each operation
 * takes a fresh CancellationToken through beginOperation, which first cancels the token already in
 * m_currentConnectionTask; steps then call checkpoint after their awaits, and endOperation or
 * performCancellation empty the slot. connect first awaits a cancellation. performConnection then
 * reads the keychain, picks a private entry for the city, requests credentials under a time-out,
 * writes the profile, and restarts or starts the tunnel. m_tunnelClears counts tunnel-stopping
 * cancellations, so a connect can tell that one finished while its profile was being written. Each
 * coroutine holds a QPointer to the service and stops after an await if the service is gone.
 */
#include "core/vpn/VPNConnectionService.h"

#include <QPointer>

#include "foundation/clock/Clock.h"
#include "core/servers/ServersServiceProtocol.h"
#include "core/settings/UserDefaultsStorageProtocol.h"
#include "core/tokens/KeyChainStorageProtocol.h"
#include "core/vpn/CancellableWait.h"
#include "core/vpn/NetworkReachabilityServiceProtocol.h"
#include "core/vpn/VPNConfigurationService.h"
#include "core/vpn/VPNStateServiceProtocol.h"
#include "core/vpn/VPNStatusServiceProtocol.h"
#include "platform/systemvpn/SystemVPNManagerProtocol.h"

namespace {

// True while the tunnel is on its way up or already up; reasserting is not counted here, unlike
// the tunnelUp check in performConnection.
bool isComingUp(NEVPNStatus status)
{
    return status == NEVPNStatus::connecting || status == NEVPNStatus::connected;
}

} // namespace

VPNConnectionService::VPNConnectionService(SystemVPNManagerProtocol &manager, KeyChainStorageProtocol &keyChainStorage,
                                           UserDefaultsStorageProtocol &userDefaultsStorage,
                                           VPNConfigurationServiceProtocol &configurationService,
                                           GatewayServiceProtocol &gatewayService, VPNStateServiceProtocol &stateService,
                                           ServersServiceProtocol &serversService,
                                           VPNStatusServiceProtocol &vpnStatusService,
                                           NetworkReachabilityServiceProtocol &networkReachabilityService,
                                           Clock &clock, ConnectionTiming timing, QObject *parent)
    : VPNConnectionServiceProtocol(parent)
    , m_manager(manager)
    , m_keyChainStorage(keyChainStorage)
    , m_userDefaultsStorage(userDefaultsStorage)
    , m_configurationService(configurationService)
    , m_gatewayService(gatewayService)
    , m_stateService(stateService)
    , m_serversService(serversService)
    , m_vpnStatusService(vpnStatusService)
    , m_networkReachabilityService(networkReachabilityService)
    , m_clock(clock)
    , m_timing(timing)
{
    // bindServers only wires the invalid-status handler. restorePauseStateIfNeeded reads the
    // stored pause record and may arm the timer, so it relies on m_clock and m_timing, which the
    // initializer list has already set.
    bindServers();
    restorePauseStateIfNeeded();
}

VPNConnectionService::~VPNConnectionService()
{
    // Cancelling the pause token ends the pending resume wait that restartPauseTimer started.
    cancelPauseTimer();
}

CancellationToken VPNConnectionService::beginOperation()
{
    // Only one operation runs at a time: the previous token is cancelled before the new one takes
    // the slot, so its checkpoints throw and its cancellable waits end.
    if (m_currentConnectionTask)
        m_currentConnectionTask->cancel();
    CancellationToken token;
    m_currentConnectionTask = token;
    return token;
}

// Tokens are compared by their shared state pointer, so every copy of one token counts as the same
// operation; a token that has been replaced leaves the slot untouched.
void VPNConnectionService::endOperation(const CancellationToken &token)
{
    // a later operation may hold the slot by now; it stays cancellable
    if (m_currentConnectionTask && m_currentConnectionTask->state() == token.state())
        m_currentConnectionTask.reset();
}

bool VPNConnectionService::isSuperseded(const CancellationToken &token) const
{
    // An empty slot is never superseded, so this is false after performCancellation reset it; it
    // is true only when a different token has taken over.
    return m_currentConnectionTask && m_currentConnectionTask->state() != token.state();
}

QCoro::Task<> VPNConnectionService::connect(ServerObjectPtr server, bool isFastest, LocationForConnect connectTo)
{
    QPointer self(this);
    // Cancels whatever runs without stopping the tunnel. As a full disconnect it may publish
    // disconnected before the connecting server is set below.
    co_await performCancellation(false, true);
    // The service may have been destroyed during the await; members must not be touched after
    // that.
    if (!self)
        co_return;
    // the pause or switch this replaces must not hide the new tunnel's drops
    m_stateService.clearPauseMode();
    m_stateService.abandonSwitching();
    // Clears the flag that checkpoint and requestConnect test, so only cancellations from here on
    // abort this connect.
    m_isConnectionCancelled = false;
    m_stateService.setConnectingServer(server);
    const CancellationToken token = beginOperation();
    // Errors are caught and kept so the slot and the shown state can be settled before the error
    // leaves; on success connect returns with the token still in the slot.
    std::exception_ptr failure;
    try {
        co_await performConnection(server, isFastest, connectTo, token);
    } catch (const std::exception &) {
        failure = std::current_exception();
    }
    // A successful connect, or one whose service is gone, returns without touching members.
    if (!failure || !self)
        co_return;
    endOperation(token);
    // Any failure after a cancellation leaves as connectionCancelled, whatever its own error was,
    // and publishes no failure state.
    if (m_isConnectionCancelled || token.isCancelled())
        throw VPNError(VPNError::connectionCancelled);
    // Otherwise the shown state is settled first, and then the original error is rethrown
    // unchanged.
    publishFailureState();
    std::rethrow_exception(failure);
}

// When the status reads connecting or connected, the published state is left alone; otherwise the
// resting state replaces the connecting state that connect set.
void VPNConnectionService::publishFailureState()
{
    // the tunnel will not report anything that ends "connecting"
    if (isComingUp(m_vpnStatusService.connectionStatus()))
        return;
    publishRestingState();
}

void VPNConnectionService::publishRestingState()
{
    // Example: with the network reachable this publishes disconnected; with it unreachable it
    // publishes noInternet.
    m_stateService.updateConnectionState(m_networkReachabilityService.isConnected()
                                             ? VPNConnectionState::disconnected()
                                             : VPNConnectionState::noInternet());
}

void VPNConnectionService::checkpoint(const CancellationToken &token) const
{
    if (m_isConnectionCancelled || token.isCancelled())
        throw VPNError(VPNError::connectionCancelled);
}

// For a city connect, returns the first catalogue entry in the same city that is marked private,
// in servers() order. A country connect, a null server or a city without a private entry keeps the
// server given.
ServerObjectPtr VPNConnectionService::privateEntryFor(const ServerObjectPtr &server,
                                                      LocationForConnect connectTo) const
{
    if (connectTo == LocationForConnect::country || !server)
        return server;
    for (const ServerObjectPtr &entry : m_serversService.servers()) {
        if (entry->cityCode() == server->cityCode() && entry->isPrivate())
            return entry;
    }
    return server;
}

QCoro::Task<> VPNConnectionService::performConnection(ServerObjectPtr server, bool isFastest,
                                                      LocationForConnect connectTo, CancellationToken token)
{
    QPointer self(this);
    // Each checkpoint sits right after an await, where a newer operation or a cancellation may
    // have run.
    checkpoint(token);
    co_await m_keyChainStorage.getTokenDataModel(); // an unreadable keychain fails the connect
    if (!self)
        co_return;
    const ServerObjectPtr target = privateEntryFor(server, connectTo);
    checkpoint(token);
    const ConnectModel model = co_await requestConnect(isFastest, target, connectTo, token);
    if (!self)
        co_return;
    checkpoint(token);
    // a tunnel already up keeps the profile it started with until it restarts
    const NEVPNStatus statusBefore = m_manager.status();
    // reasserting counts as up here, so a tunnel that is recovering its link is restarted rather
    // than started again.
    const bool tunnelUp = statusBefore == NEVPNStatus::connected || statusBefore == NEVPNStatus::connecting
        || statusBefore == NEVPNStatus::reasserting;
    // Snapshot of the clear counter. A higher value after configure means that a
    // performCancellation with a tunnel stop ran during the write.
    const int clearsBefore = m_tunnelClears;
    co_await m_configurationService.configure(model.serverDomain, model.serverIP, model.username, model.password,
                                              std::nullopt);
    if (!self)
        co_return;
    // a clearing cancellation that ended while the profile was written did not see it: undo it,
    // unless a newer operation owns the tunnel now
    const bool clearedMeanwhile = m_tunnelClears != clearsBefore && !m_currentConnectionTask;
    // Example: clearsBefore is 2, and a disconnect raises the counter to 3 and empties the slot
    // while configure awaits. clearedMeanwhile is then true, and the freshly written tunnel is
    // stopped here.
    if (m_isConnectionCancelled || clearedMeanwhile) {
        try {
            co_await m_configurationService.stopVPNTunnel();
        } catch (const std::exception &) {
            // the cancellation stops the tunnel as well
        }
        // Whether or not the stop succeeded, the connect ends as cancelled.
        throw VPNError(VPNError::connectionCancelled);
    }
    // cancelled by a newer operation: the tunnel is that operation's now
    checkpoint(token);
    // A tunnel that is up is restarted so it takes the new profile, keeping its on-demand setting;
    // a tunnel that is down is started.
    if (tunnelUp)
        co_await m_configurationService.restartVPNTunnelKeepingOnDemand(token);
    else
        co_await startTunnelExcusingRefusal(token);
    // The city is recorded only after the tunnel start returned without error and while the
    // service still exists.
    if (self)
        m_userDefaultsStorage.setConnectedCity(model.cityCode);
}

QCoro::Task<> VPNConnectionService::startTunnelExcusingRefusal(CancellationToken token)
{
    std::exception_ptr refusal;
    try {
        co_await m_configurationService.startExistingVPNTunnel();
        co_return;
    } catch (const VPNError &error) {
        // Only vpnConnectionFailed can be excused; any other error leaves at once.
        if (error.kind() != VPNError::vpnConnectionFailed)
            throw;
        refusal = std::current_exception();  // it may say why
    }
    // Waits startExcuse, 500 ms by default, with the token passed to the wait so a cancellation
    // can take part in it.
    co_await sleepOrThrow(m_clock, m_timing.startExcuse, token);
    // If the status then reads connecting or connected, the refusal is dropped and the start
    // counts as a success; otherwise the kept error is rethrown.
    if (!isComingUp(m_vpnStatusService.connectionStatus()))
        std::rethrow_exception(refusal);
}

QCoro::Task<ConnectModel> VPNConnectionService::requestConnect(bool isFastest, ServerObjectPtr serverObject,
                                                               LocationForConnect connectTo, CancellationToken token)
{
    // Reachability is checked first, so an offline request fails with noInternet before any
    // cancellation check.
    if (!m_networkReachabilityService.isActuallyConnected())
        throw VPNError(VPNError::noInternet);
    if (m_isConnectionCancelled)
        throw VPNError(VPNError::connectionCancelled);
    checkCancellation(token);

    // The request gets a token of its own. Either the caller's token or the time-out cancels it,
    // and the servers service sees the same cancel in both cases.
    CancellationToken request;
    CancellationState *requestState = request.state();
    // Both connections use requestState as their context object, so Qt drops them once that object
    // is destroyed.
    QObject::connect(token.state(), &CancellationState::cancelled, requestState, [requestState] {
        requestState->cancel();
    });
    bool timedOut = false;
    // The timer is owned by this coroutine, so leaving the coroutine destroys it and the time-out
    // with it. timedOut is captured by reference and lives in the coroutine frame, which outlasts
    // the timer. credentialsTimeout defaults to 10 s.
    const std::unique_ptr<ClockTimer> timeout = m_clock.createTimer();
    QObject::connect(timeout.get(), &ClockTimer::timeout, requestState, [&timedOut, requestState] {
        timedOut = true;
        requestState->cancel();
    });
    timeout->start(m_timing.credentialsTimeout);
    try {
        co_return co_await m_serversService.connect(isFastest, serverObject, connectTo, request);
    } catch (const std::exception &) {
        // Order matters here. A time-out also cancels requestState, so timedOut is tested first to
        // report connectionTimeout instead of a cancellation. A cancelled caller token becomes
        // TaskCancellationError, and anything else passes on unchanged.
        if (timedOut)
            throw VPNError(VPNError::connectionTimeout);
        if (token.isCancelled())
            throw TaskCancellationError();
        throw;
    }
}

QCoro::Task<> VPNConnectionService::prepareAutoConnectConfiguration(std::optional<QString> cityCode,
                                                                    AutoConnectOption autoconnectOption)
{
    QPointer self(this);
    // No city code gives a null server, and !server below then asks for the fastest server.
    const ServerObjectPtr server = cityCode ? m_serversService.serverObject(*cityCode) : nullptr;
    // A default-constructed token that nothing holds, so only the time-out or the cancellation
    // flag can end this request.
    const ConnectModel model = co_await requestConnect(!server, server, LocationForConnect::city, {});
    if (!self)
        co_return;
    // The city is stored before the profile is written, so a configure that fails still leaves it
    // recorded.
    m_userDefaultsStorage.setConnectedCity(model.cityCode);
    co_await m_configurationService.configure(model.serverDomain, model.serverIP, model.username, model.password,
                                              autoconnectOption);
    // The server is shown as connecting only when the option is not off and its rules would match
    // right now.
    if (self && autoconnectOption != AutoConnectOption::off && onDemandWouldConnect(autoconnectOption))
        m_stateService.setConnectingServer(server);
}

bool VPNConnectionService::onDemandWouldConnect(AutoConnectOption option) const
{
    if (m_vpnStatusService.connectionStatus() == NEVPNStatus::connected)
        return true; // the restart brings it back
    // A wifi rule matches only on wifi; every other rule matches whenever the network is
    // reachable. Example: an option with only wifi rules, while on cellular and not yet connected,
    // gives false.
    const NetworkType network = m_networkReachabilityService.currentNetworkType();
    for (const NEOnDemandRuleConnect &rule : VPNConfigurationService::getAutoConnectRules(option)) {
        const bool matches = rule.interfaceTypeMatch == NEOnDemandRuleInterfaceType::wifi
            ? network == NetworkType::wifi
            : m_networkReachabilityService.isConnected();
        if (matches)
            return true;
    }
    return false;
}

QCoro::Task<> VPNConnectionService::performCancellation(bool shouldClearConfiguration, bool isFullDisconnect)
{
    QPointer self(this);
    // Stays set for the whole cancellation, so checkpoint and requestConnect in any running
    // connect throw connectionCancelled until the reset at the end.
    m_isConnectionCancelled = true;
    // Cancelling ends the running operation's cancellable waits. The slot is emptied so that an
    // operation begun during the stop can be recognised below.
    if (m_currentConnectionTask) {
        m_currentConnectionTask->cancel();
        m_currentConnectionTask.reset();
    }
    cancelPauseTimer();
    m_pausedServer = nullptr;
    if (shouldClearConfiguration) {
        // Counted before the stop awaits, so a connect writing its profile at the same time sees
        // the change when it resumes.
        ++m_tunnelClears;
        try {
            co_await m_configurationService.stopVPNTunnel();
        } catch (const std::exception &) {
            // a tunnel that cannot be stopped cleanly is still cancelled
        }
        if (!self)
            co_return;
    }
    // the slot was emptied above: an operation in it now began during the stop and shows its own state
    if (isFullDisconnect && !m_currentConnectionTask)
        m_stateService.updateConnectionState(VPNConnectionState::disconnected());
    // Reset whether or not disconnected was published; the reset is skipped only when the service
    // was destroyed during the stop.
    m_isConnectionCancelled = false;
}

QCoro::Task<> VPNConnectionService::cancelCurrentConnection()
{
    return performCancellation(true, true);
}

QCoro::Task<> VPNConnectionService::cancelConnection(bool isFullDisconnect)
{
    return performCancellation(false, isFullDisconnect);
}

void VPNConnectionService::resetResuming()
{
    m_stateService.resumingAfterPause(false);
}
