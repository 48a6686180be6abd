/*
 * Builds a map view model from the application context. It resolves each service the view model
 * needs and makes a fresh ConnectionStatusManager over the VPN state, IP monitoring and auth
 * services. It then hands these to the view model together with a new router event channel and the
 * factory's clock. Each make call gives a separate view model and status manager, while the
 * services are whatever the context resolves. The context and clock are held by reference, so they
 * must outlive the factory.
 */
#include "app/scenes/map/MapViewModelFactory.h"

#include "app/alerts/SystemAlertPresenter.h"
#include "app/connection/ConnectionStatusManager.h"
#include "app/scenes/map/MapViewModel.h"
#include "core/account/IPMonitoringServiceProtocol.h"
#include "core/account/StateServiceProtocol.h"
#include "core/auth/AuthServiceProtocol.h"
#include "core/container/AppContext.h"
#include "core/gateway/GatewayServiceProtocol.h"
#include "core/links/LinksServiceProtocol.h"
#include "core/remoteconfig/RemoteConfigService.h"
#include "core/servers/RecentConnectionsServiceProtocol.h"
#include "core/servers/ServersServiceProtocol.h"
#include "core/settings/UserDefaultsStorageProtocol.h"
#include "core/update/AppUpdateService.h"
#include "core/update/SparkleUpdateService.h"
#include "core/vpn/AutoConnectServiceProtocol.h"
#include "core/vpn/NetworkReachabilityServiceProtocol.h"
#include "core/vpn/VPNConnectionServiceProtocol.h"
#include "core/vpn/VPNStateServiceProtocol.h"
#include "core/vpn/VPNStatusServiceProtocol.h"

std::unique_ptr<MapViewModel> MapViewModelFactory::make() const
{
    AppContext &context = m_appContext;
    // Created first and moved into the view model last; it is given the three services
    // dereferenced rather than as shared pointers.
    auto statusManager = std::make_unique<ConnectionStatusManager>(*context.resolve<VPNStateServiceProtocol>(),
                                                                   *context.resolve<IPMonitoringServiceProtocol>(),
                                                                   *context.resolve<AuthServiceProtocol>());
    // Designated initializers must follow the field order of MapViewModelServices, so a new
    // service goes in at its declared position. The warning is wrapped in a lambda, so the
    // presenter is called only when the question is asked, not here.
    MapViewModelServices services{
        .authService = context.resolve<AuthServiceProtocol>(),
        .networkReachability = context.resolve<NetworkReachabilityServiceProtocol>(),
        .vpnConnectionService = context.resolve<VPNConnectionServiceProtocol>(),
        .vpnStatusService = context.resolve<VPNStatusServiceProtocol>(),
        .serversService = context.resolve<ServersServiceProtocol>(),
        .stateService = context.resolve<StateServiceProtocol>(),
        .recentConnectionsService = context.resolve<RecentConnectionsServiceProtocol>(),
        .ipMonitoringService = context.resolve<IPMonitoringServiceProtocol>(),
        .vpnStateService = context.resolve<VPNStateServiceProtocol>(),
        .userDefaultsService = context.resolve<UserDefaultsStorageProtocol>(),
        .autoConnectService = context.resolve<AutoConnectServiceProtocol>(),
        .gatewayService = context.resolve<GatewayServiceProtocol>(),
        .linksService = context.resolve<LinksServiceProtocol>(),
        .appUpdateService = context.resolve<AppUpdateServiceProtocol>(),
        .remoteConfigService = context.resolve<RemoteConfigServiceProtocol>(),
        .sparkleUpdateService = context.resolve<SparkleUpdateServiceProtocol>(),
        .autoConnectDisconnectWarning = [] { return SystemAlertPresenter::showAutoConnectDisconnectWarning(); },
    };
    return std::make_unique<MapViewModel>(MapRouterEvents(), std::move(services), std::move(statusManager), m_clock);
}
