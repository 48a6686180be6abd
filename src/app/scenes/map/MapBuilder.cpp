/*
 * Assembles the map tab for the screen loader. It makes a view model from the factory, a
 * connection panel and an actions object parented to that view model, and a router whose alert
 * buttons feed back into the view model. The loader takes the view model and the router. The
 * panel, the actions and the debug panel's view URL go in as view properties.
 */
#include "app/scenes/map/MapBuilder.h"

#include <QPointer>
#include <utility>

#include "app/connection/ConnectionStatusManager.h"
#include "app/scenes/map/MapInputs.h"
#include "app/scenes/map/MapRouter.h"
#include "app/scenes/map/MapScreenActions.h"
#include "app/scenes/map/MapViewModel.h"
#include "app/scenes/map/MapViewModelFactory.h"
#include "app/scenes/map/panel/ConnectionPanelModel.h"
#include "app/screen/ScreenLoader.h"
#include "core/container/AppContext.h"

MapBuilder::MapBuilder(AppContext &appContext, ScreenLoader &loader, Clock &clock, TestTools tools)
    : m_appContext(appContext)
    , m_loader(loader)
    , m_clock(clock)
    , m_tools(std::move(tools))
    , m_appUpdateRequiredBuilder(appContext, loader)
{
}

QQuickItem *MapBuilder::build()
{
    std::unique_ptr<MapViewModel> viewModel = MapViewModelFactory(m_appContext, m_clock).make();
    // the view owns both; the panel and the map's actions go with the view model
    auto *panel = new ConnectionPanelModel(*viewModel, viewModel.get());
    auto *actions = new MapScreenActions(*viewModel, viewModel.get());
    // Captures the sheet builder by reference, not this object, so the maker does not depend on
    // this builder's lifetime.
    actions->setGatewaySelectorMaker([&picker = m_tools.gatewaySelector](std::function<void()> dismiss) {
        return picker.build(std::move(dismiss));
    });
    // A weak pointer: an alert button pressed after the view model is destroyed does nothing
    // instead of reaching a deleted object.
    QPointer<MapViewModel> target = viewModel.get();
    auto router = std::make_unique<MapRouter>(
        viewModel->router(),
        [target](const MapRouterAlertType &alert, MapAlertActionType action) {
            if (target)
                target->dispatchInput(MapViewModel::Input::AlertActionTapped,
                                      QVariant::fromValue(AlertAction{alert, action}));
        },
        &m_appUpdateRequiredBuilder, &m_tools.tokenDebug);
    // viewModel is moved only after the panel and actions have taken their references and parent
    // from it.
    return m_loader.load(kView, std::move(viewModel), std::move(router),
                         ViewProperties()
                             .with(QStringLiteral("panel"), panel)
                             .with(QStringLiteral("actions"), actions)
                             .with(QStringLiteral("debugPanel"), ScreenLoader::viewUrl(m_tools.debugPanel)));
}
