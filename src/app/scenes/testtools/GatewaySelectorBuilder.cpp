/*
 * Makes the API-gateway picker's sheet. Each build resolves the gateway and links services from
 * the container and gives them to a new view model. It pairs that model with a router that
 * forwards closing to the given handler, and hands both to the loader with the picker's view file.
 */
#include "app/scenes/testtools/GatewaySelectorBuilder.h"

#include "app/scenes/testtools/GatewaySelectorViewModel.h"
#include "app/scenes/testtools/TestToolSheetRouter.h"
#include "app/screen/ScreenLoader.h"
#include "core/container/AppContext.h"
#include "core/gateway/GatewayServiceProtocol.h"
#include "core/links/LinksServiceProtocol.h"

GatewaySelectorBuilder::GatewaySelectorBuilder(AppContext &appContext, ScreenLoader &loader)
    : m_appContext(appContext)
    , m_loader(loader)
{
}

QQuickItem *GatewaySelectorBuilder::build(std::function<void()> dismissHandler)
{
    // The services are resolved on every call, so each sheet gets whatever the container holds at
    // that moment.
    auto viewModel = std::make_unique<GatewaySelectorViewModel>(m_appContext.resolve<GatewayServiceProtocol>(),
                                                                m_appContext.resolve<LinksServiceProtocol>());
    auto router = std::make_unique<TestToolSheetRouter>(std::move(dismissHandler));
    return m_loader.load(QStringLiteral("scenes/testtools/GatewaySelectorView.qml"), std::move(viewModel),
                         std::move(router));
}
