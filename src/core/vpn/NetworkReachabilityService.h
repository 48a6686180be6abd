#pragma once

#include <chrono>
#include <memory>

#include "core/vpn/InternetProbe.h"
#include "core/vpn/NetworkReachabilityServiceProtocol.h"
#include "platform/pathmonitor/NetworkPath.h"
#include "platform/systemvpn/NEVPNStatus.h"

class Clock;
class ClockTimer;
class PathMonitorProtocol;
class VPNStatusServiceProtocol;

// The pace of the real-internet probe.
struct ReachabilityTiming
{
    std::chrono::milliseconds internetCheckInterval = std::chrono::seconds(20);
    std::chrono::milliseconds internetCheckTimeout = std::chrono::seconds(10);
};

// Reachability from three inputs: the path monitor, the tunnel status and, while the tunnel is
// connected, a real-internet probe cycle at once and then 20 s after each cycle ends.
class NetworkReachabilityService final : public NetworkReachabilityServiceProtocol
{
    Q_OBJECT
public:
    // Takes the monitor and starts it.
    NetworkReachabilityService(std::unique_ptr<PathMonitorProtocol> monitor,
                               VPNStatusServiceProtocol &vpnStatusService, Clock &clock,
                               QList<InternetProbe::Endpoint> endpoints, ReachabilityTiming timing = {},
                               QObject *parent = nullptr);
    ~NetworkReachabilityService() override;

    NetworkType currentNetworkType() const override;
    bool isConnected() const override { return m_connectionStatus; }
    bool isActuallyConnected() const override { return m_actualNetworkStatus; }

signals:
    // Every path update and every changed probe result, repeats included.
    void actualNetworkStatusChanged(bool actuallyConnected);

private:
    void handleNetworkChange(bool satisfied, bool hasInterfaces);
    void handleVPNStatusChange(NEVPNStatus status);
    void startInternetMonitoring();
    void stopInternetMonitoring();
    QCoro::Task<> runProbeCycle(int generation);
    bool shouldReportAsConnected() const;
    void reportConnected();
    // The path's type in its fixed order, loopback alone counting as none.
    static NetworkType networkTypeOf(const NWPath &path);
    static bool hasNetworkInterfaces(const NWPath &path);

    std::unique_ptr<PathMonitorProtocol> m_monitor;
    ReachabilityTiming m_timing;
    InternetProbe m_probe;
    std::unique_ptr<ClockTimer> m_nextCycle;
    bool m_connectionStatus;
    bool m_actualNetworkStatus;
    bool m_hasNetworkInterfaces;
    NEVPNStatus m_currentVPNStatus = NEVPNStatus::invalid;
    int m_probeGeneration = 0; // bumped whenever the probe loop stops: older cycles apply nothing
};
