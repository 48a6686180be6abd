#include "app/scenes/testtools/GatewaySelectorBuilder.h"

#include "app/scenes/testtools/GatewaySelectorViewModel.h"
#include "app/scenes/testtools/TestToolSheetRouter.h"
#include "app/screen/ScreenLoader.h"
#include "core/gateway/GatewayServiceProtocol.h"
#include "core/links/LinksServiceProtocol.h"

GatewaySelectorBuilder::GatewaySelectorBuilder(ScreenLoader &loader)
    : m_loader(loader)
{
}

QQuickItem *GatewaySelectorBuilder::build(std::shared_ptr<GatewayServiceProtocol> gatewayService,
                                          std::shared_ptr<LinksServiceProtocol> linksService,
                                          std::function<void()> dismissHandler) const
{
    auto viewModel = std::make_unique<GatewaySelectorViewModel>(std::move(gatewayService), std::move(linksService));
    auto router = std::make_unique<TestToolSheetRouter>(std::move(dismissHandler));
    return m_loader.load(QStringLiteral("scenes/testtools/GatewaySelectorView.qml"), std::move(viewModel),
                         std::move(router));
}
