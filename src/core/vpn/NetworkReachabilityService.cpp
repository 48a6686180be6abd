/*
 * Combines path monitor updates, the tunnel status and, while the tunnel is connected, repeated
 * real-internet probe cycles into two flags: the actual network status and the reported connection
 * status. Path updates and probe results write the actual status; reportConnected derives the
 * reported one and signals only on a change. Probe cycles chain through a single-shot timer, and a
 * generation counter bumped by stopInternetMonitoring makes any cycle started earlier apply
 * nothing.
 */
#include "core/vpn/NetworkReachabilityService.h"

#include <QPointer>

#include "foundation/clock/Clock.h"
#include "core/vpn/VPNStatusServiceProtocol.h"
#include "platform/pathmonitor/PathMonitorProtocol.h"

NetworkReachabilityService::NetworkReachabilityService(std::unique_ptr<PathMonitorProtocol> monitor,
                                                       VPNStatusServiceProtocol &vpnStatusService, Clock &clock,
                                                       QList<InternetProbe::Endpoint> endpoints, ReachabilityTiming timing,
                                                       QObject *parent)
    : NetworkReachabilityServiceProtocol(parent)
    , m_monitor(std::move(monitor))
    , m_timing(timing)
    , m_probe(std::move(endpoints), timing.internetCheckTimeout)
    , m_nextCycle(clock.createTimer())
{
    // Both flags start from the initial path's satisfied status, so reportConnected's first
    // comparison is against that value.
    const NWPath path = m_monitor->currentPath();
    m_connectionStatus = path.isSatisfied;
    m_actualNetworkStatus = path.isSatisfied;
    m_hasNetworkInterfaces = hasNetworkInterfaces(path);

    connect(m_monitor.get(), &PathMonitorProtocol::pathUpdated, this,
            [this](const NWPath &update) { handleNetworkChange(update.isSatisfied, hasNetworkInterfaces(update)); });
    m_monitor->start();

    connect(m_nextCycle.get(), &ClockTimer::timeout, this, [this] { runProbeCycle(m_probeGeneration); });
    connect(&vpnStatusService, &VPNStatusServiceProtocol::connectionStatusChanged, this,
            &NetworkReachabilityService::handleVPNStatusChange);
    // The stored status starts as invalid, so feeding the current status through the handler
    // starts probing at once when the tunnel is already connected.
    handleVPNStatusChange(vpnStatusService.connectionStatus());
}

NetworkReachabilityService::~NetworkReachabilityService()
{
    // cycles under way end here, while everything they touch still exists
    stopInternetMonitoring();
    m_monitor->cancel();
}

NetworkType NetworkReachabilityService::networkTypeOf(const NWPath &path)
{
    const NetworkType type = NetworkType::fromNWPath(path);
    // Loopback is folded into unknown, so a path with only loopback counts as having no
    // interfaces.
    return type == NetworkType::loopback ? NetworkType(NetworkType::unknown) : type;
}

NetworkType NetworkReachabilityService::currentNetworkType() const
{
    return networkTypeOf(m_monitor->currentPath());
}

bool NetworkReachabilityService::hasNetworkInterfaces(const NWPath &path)
{
    return networkTypeOf(path) != NetworkType::unknown;
}

void NetworkReachabilityService::handleNetworkChange(bool satisfied, bool hasInterfaces)
{
    // a probe sent before this change would answer for the old network: its cycle ends unapplied
    if (m_currentVPNStatus == NEVPNStatus::connected) {
        // Stopping bumps the generation and aborts the probe; the next cycle then waits a full
        // interval instead of starting at once.
        stopInternetMonitoring();
        m_nextCycle->setSingleShot(true);
        m_nextCycle->start(m_timing.internetCheckInterval);
    }
    m_actualNetworkStatus = satisfied;
    emit actualNetworkStatusChanged(satisfied);
    m_hasNetworkInterfaces = hasInterfaces;
    reportConnected();
}

void NetworkReachabilityService::handleVPNStatusChange(NEVPNStatus status)
{
    const NEVPNStatus previous = std::exchange(m_currentVPNStatus, status);
    const bool wasConnected = previous == NEVPNStatus::connected;
    const bool isConnectedNow = status == NEVPNStatus::connected;
    // Only a move into or out of connected starts or stops probing, e.g. connecting to connected
    // starts a cycle at once, while a repeated connected changes nothing.
    if (wasConnected && !isConnectedNow)
        stopInternetMonitoring();
    if (!wasConnected && isConnectedNow)
        startInternetMonitoring();
    reportConnected();
}

bool NetworkReachabilityService::shouldReportAsConnected() const
{
    const bool tunnelConnected = m_currentVPNStatus == NEVPNStatus::connected;
    // With the tunnel not connected, an unsatisfied path that still has interfaces reports
    // connected, e.g. disconnected tunnel, unsatisfied path, on Wi-Fi gives true; connecting
    // always gives true; otherwise the actual status decides.
    if (!m_actualNetworkStatus && m_hasNetworkInterfaces && !tunnelConnected)
        return true;
    if (m_currentVPNStatus == NEVPNStatus::connecting)
        return true;
    return m_actualNetworkStatus;
}

void NetworkReachabilityService::reportConnected()
{
    const bool report = shouldReportAsConnected();
    if (report == m_connectionStatus)
        return;
    m_connectionStatus = report;
    emit isConnectedChanged(report);
}

void NetworkReachabilityService::startInternetMonitoring()
{
    // Stopping first invalidates any cycle still under way and the pending timer, so only one
    // chain of cycles runs.
    stopInternetMonitoring();
    runProbeCycle(m_probeGeneration);
}

void NetworkReachabilityService::stopInternetMonitoring()
{
    ++m_probeGeneration;
    m_nextCycle->stop();
    m_probe.cancel();
}

QCoro::Task<> NetworkReachabilityService::runProbeCycle(int generation)
{
    QPointer self(this);
    if (m_currentVPNStatus == NEVPNStatus::connected) {
        // The probe can suspend for several timeouts; a stale cycle then returns before rearming
        // the timer, so only the newest chain keeps scheduling.
        const bool reachable = co_await m_probe.checkRealInternetAccess();
        // a cycle cut off by leaving connected applies nothing
        if (!self || generation != m_probeGeneration)
            co_return;
        // Only a changed result writes the flag and signals, so a repeated probe answer emits
        // nothing.
        if (reachable != m_actualNetworkStatus) {
            m_actualNetworkStatus = reachable;
            emit actualNetworkStatusChanged(reachable);
            reportConnected();
        }
    }
    // The next cycle starts an interval after this one ends, so a slow probe stretches the period,
    // e.g. three endpoints timing out at 10 s each plus 20 s gives up to 50 s.
    m_nextCycle->setSingleShot(true);
    m_nextCycle->start(m_timing.internetCheckInterval);
}
