#include "app/scenes/map/MapBuilder.h"

#include <QPointer>

#include "app/connection/ConnectionStatusManager.h"
#include "app/scenes/map/MapInputs.h"
#include "app/scenes/map/MapRouter.h"
#include "app/scenes/map/MapScreenActions.h"
#include "app/scenes/map/MapViewModel.h"
#include "app/scenes/map/MapViewModelFactory.h"
#include "app/scenes/map/panel/ConnectionPanelModel.h"
#include "app/scenes/testtools/GatewaySelectorBuilder.h"
#include "app/screen/ScreenLoader.h"
#include "core/container/AppContext.h"
#include "core/gateway/GatewayServiceProtocol.h"
#include "core/links/LinksServiceProtocol.h"

MapBuilder::MapBuilder(AppContext &appContext, ScreenLoader &loader, Clock &clock)
    : m_appContext(appContext)
    , m_loader(loader)
    , m_clock(clock)
    , m_appUpdateRequiredBuilder(appContext, loader)
{
}

QQuickItem *MapBuilder::build()
{
    std::unique_ptr<MapViewModel> viewModel = MapViewModelFactory(m_appContext, m_clock).make();
    // the view owns both; the panel and the map's actions go with the view model
    auto *panel = new ConnectionPanelModel(*viewModel, viewModel.get());
    auto *actions = new MapScreenActions(*viewModel, viewModel.get());
    // the picker works on the same gateway and links services as the view model
    actions->setGatewaySelectorMaker([&loader = m_loader, gateways = m_appContext.resolve<GatewayServiceProtocol>(),
                                      links = m_appContext.resolve<LinksServiceProtocol>()](std::function<void()> dismiss) {
        return GatewaySelectorBuilder(loader).build(gateways, links, std::move(dismiss));
    });
    QPointer<MapViewModel> target = viewModel.get();
    auto router = std::make_unique<MapRouter>(
        viewModel->router(),
        [target](const MapRouterAlertType &alert, MapAlertActionType action) {
            if (target)
                target->dispatchInput(MapViewModel::Input::AlertActionTapped,
                                      QVariant::fromValue(AlertAction{alert, action}));
        },
        &m_appUpdateRequiredBuilder, m_loader);
    return m_loader.load(kView, std::move(viewModel), std::move(router),
                         ViewProperties().with(QStringLiteral("panel"), panel).with(QStringLiteral("actions"), actions));
}
