/*
 * Adapts a map view model of its own for the popover. It owns that view model and a connection
 * panel model built over it, and it unpacks the popover's QVariant inputs into panel calls,
 * ignoring malformed ones. It also hands out the view model's router, status manager and VPN state
 * service. The destructor releases the panel explicitly before the view model goes.
 */
#include "app/scenes/map/MapPopoverViewModel.h"

#include <QPointer>

#include "app/connection/ConnectionStatusManager.h"
#include "app/scenes/map/MapInputs.h"
#include "app/scenes/map/MapRouter.h"
#include "app/scenes/map/MapViewModel.h"
#include "app/scenes/map/MapViewModelFactory.h"
#include "app/scenes/map/panel/ConnectionPanelModel.h"
#include "core/vpn/VPNStateServiceProtocol.h"

MapPopoverViewModel::MapPopoverViewModel(std::unique_ptr<MapViewModel> viewModel,
                                         SheetBuilderProtocol *tokenDebugBuilder, QObject *parent)
    : PopoverViewModelProtocol(parent)
    , m_viewModel(std::move(viewModel))
    , m_panel(std::make_unique<ConnectionPanelModel>(*m_viewModel))
    , m_tokenDebugBuilder(tokenDebugBuilder)
{
}

MapPopoverViewModel::~MapPopoverViewModel()
{
    m_panel.reset();  // it follows the view model to the end
}

std::unique_ptr<MapPopoverViewModel> MapPopoverViewModel::make(AppContext &appContext, Clock &clock,
                                                               SheetBuilderProtocol &tokenDebugBuilder)
{
    // The factory makes a new view model here, separate from the one the map tab builds.
    return std::make_unique<MapPopoverViewModel>(MapViewModelFactory(appContext, clock).make(), &tokenDebugBuilder);
}

void MapPopoverViewModel::dispatchInput(Input input, const QVariant &value)
{
    ConnectionPanelModel &panel = *m_panel;
    switch (input) {
    case Input::searchServers:
        return panel.search(value.toString());
    case Input::serverConnectTapped: {
        // Expects a two-item list of the server and the location kind as an integer. A list of any
        // other length is dropped without effect.
        const QVariantList parts = value.toList();
        if (parts.size() == 2)
            panel.serverConnect(parts[0].value<ServerObjectPtr>(), LocationForConnect(parts[1].toInt()));
        return;
    }
    case Input::pauseVPN:
        // A raw value that names no pause mode does nothing.
        if (const auto mode = PauseMode::fromRawValue(value.toLongLong()))
            panel.pause(*mode);
        return;
    case Input::connectionPanelButtonTapped:
        return panel.connect();
    case Input::loginTapped:
        return panel.login();
    case Input::cancelConnection:
        return panel.cancel();
    case Input::resumeVPN:
        return panel.resume();
    }
}

bool MapPopoverViewModel::isFavorite(const QVariant &server, bool isCountry) const
{
    const auto location = server.value<ServerObjectPtr>();
    // A variant that holds no server reads as not a favourite.
    return location && m_panel->isFavorite(*location, isCountry);
}

void MapPopoverViewModel::toggleFavorite(const QVariant &server, bool isCountry)
{
    // A variant without a server is ignored.
    if (const auto location = server.value<ServerObjectPtr>())
        m_panel->toggleFavorite(*location, isCountry);
}

void MapPopoverViewModel::handleUpdateButtonTapped()
{
    m_viewModel->handleUpdateButtonTapped();
}

void MapPopoverViewModel::clearAlert()
{
    m_viewModel->router().clearAlert();
}

// Held weakly: the router may outlive the view model.
std::unique_ptr<RouterModifierProtocol> MapPopoverViewModel::makeRouter()
{
    QPointer<MapViewModel> target = m_viewModel.get();
    return std::make_unique<MapRouter>(
        m_viewModel->router(),
        [target](const MapRouterAlertType &alert, MapAlertActionType action) {
            if (target)
                target->dispatchInput(MapViewModel::Input::AlertActionTapped,
                                      QVariant::fromValue(AlertAction{alert, action}));
        },
        nullptr, m_tokenDebugBuilder);
}

ConnectionStatusManager &MapPopoverViewModel::connectionStatusManager()
{
    return *m_viewModel->connectionStatusManager();
}

QObject *MapPopoverViewModel::connectionPanel() const
{
    // Ownership stays with this object's unique_ptr; callers get a plain QObject pointer.
    return m_panel.get();
}

VPNStateServiceProtocol &MapPopoverViewModel::vpnStateService()
{
    return *m_viewModel->vpnStateService();
}
