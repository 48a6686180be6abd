/*
 * Builds a popover view model from the container's services. One VPN state service is shared
 * between the model and a new ConnectionStatusManager, which also takes the IP monitoring and auth
 * services. Inputs are only logged. Each router it makes runs over the empty screen, alert and
 * link types and the model's own router events.
 */
#include "app/menubar/InterimPopoverViewModel.h"

#include "app/menubar/ConnectionStatusManager.h"
#include "app/menubar/MenuBarLog.h"
#include "core/account/IPMonitoringServiceProtocol.h"
#include "core/auth/AuthServiceProtocol.h"
#include "core/container/AppContext.h"
#include "core/vpn/VPNStateServiceProtocol.h"
#include "router/core/RouterModifier.h"

InterimPopoverViewModel::InterimPopoverViewModel(std::unique_ptr<ConnectionStatusManager> connectionStatusManager,
                                                 VPNStateServiceProtocol &vpnStateService, QObject *parent)
    : PopoverViewModelProtocol(parent)
    , m_connectionStatusManager(std::move(connectionStatusManager))
    , m_vpnStateService(vpnStateService)
{
}

InterimPopoverViewModel::~InterimPopoverViewModel() = default;

std::unique_ptr<InterimPopoverViewModel> InterimPopoverViewModel::make(AppContext &appContext)
{
    // Resolved once, so the manager and the model hold the same service. Only references outlive
    // this call, so the container has to keep the service alive.
    const std::shared_ptr<VPNStateServiceProtocol> vpnState = appContext.resolve<VPNStateServiceProtocol>();
    return std::make_unique<InterimPopoverViewModel>(
        std::make_unique<ConnectionStatusManager>(*vpnState, *appContext.resolve<IPMonitoringServiceProtocol>(),
                                                  *appContext.resolve<AuthServiceProtocol>()),
        *vpnState);
}

void InterimPopoverViewModel::dispatchInput(Input input, const QVariant &value)
{
    qCInfo(lcMenuBar) << "no map view model in the popover yet for" << input << value;
}

std::unique_ptr<RouterModifierProtocol> InterimPopoverViewModel::makeRouter()
{
    return std::make_unique<RouterModifier<RouterEmptyScreen, RouterEmptyAlert, RouterEmptyLink>>(m_routerEvents);
}
