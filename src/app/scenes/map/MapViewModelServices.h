#pragma once

#include <functional>
#include <memory>

#include <qcorotask.h>

class AppUpdateServiceProtocol;
class AuthServiceProtocol;
class AutoConnectServiceProtocol;
class GatewayServiceProtocol;
class IPMonitoringServiceProtocol;
class LinksServiceProtocol;
class NetworkReachabilityServiceProtocol;
class RecentConnectionsServiceProtocol;
class RemoteConfigServiceProtocol;
class ServersServiceProtocol;
class SparkleUpdateServiceProtocol;
class StateServiceProtocol;
class UserDefaultsStorageProtocol;
class VPNConnectionServiceProtocol;
class VPNStateServiceProtocol;
class VPNStatusServiceProtocol;

// The shell's question before a disconnect while auto-connect is on: true when the user chose
// to switch auto-connect off.
using AutoConnectDisconnectWarning = std::function<QCoro::Task<bool>()>;

// What the map screen's view model works with: the container's single instances, shared with
// the tasks it starts, so a task still running when its view model goes keeps them.
struct MapViewModelServices
{
    std::shared_ptr<AuthServiceProtocol> authService;
    std::shared_ptr<NetworkReachabilityServiceProtocol> networkReachability;
    std::shared_ptr<VPNConnectionServiceProtocol> vpnConnectionService;
    std::shared_ptr<VPNStatusServiceProtocol> vpnStatusService;
    std::shared_ptr<ServersServiceProtocol> serversService;
    std::shared_ptr<StateServiceProtocol> stateService;
    std::shared_ptr<RecentConnectionsServiceProtocol> recentConnectionsService;
    std::shared_ptr<IPMonitoringServiceProtocol> ipMonitoringService;
    std::shared_ptr<VPNStateServiceProtocol> vpnStateService;
    std::shared_ptr<UserDefaultsStorageProtocol> userDefaultsService;
    std::shared_ptr<AutoConnectServiceProtocol> autoConnectService;
    std::shared_ptr<GatewayServiceProtocol> gatewayService;
    std::shared_ptr<LinksServiceProtocol> linksService;
    std::shared_ptr<AppUpdateServiceProtocol> appUpdateService;
    std::shared_ptr<RemoteConfigServiceProtocol> remoteConfigService;
    // the direct build's updater front end
    std::shared_ptr<SparkleUpdateServiceProtocol> sparkleUpdateService;
    AutoConnectDisconnectWarning autoConnectDisconnectWarning;
};
