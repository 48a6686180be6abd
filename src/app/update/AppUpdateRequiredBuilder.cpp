/*
 * Builds the update sheet. It takes the update and remote-config services from the app context,
 * makes a router and a view model, and has the screen loader load the QML view with both.
 */
#include "app/update/AppUpdateRequiredBuilder.h"

#include "app/screen/ScreenLoader.h"
#include "app/update/AppUpdateRequiredRouter.h"
#include "app/update/AppUpdateRequiredViewModel.h"
#include "core/container/AppContext.h"
#include "core/remoteconfig/RemoteConfigService.h"
#include "core/update/AppUpdateService.h"

AppUpdateRequiredBuilder::AppUpdateRequiredBuilder(AppContext &appContext, ScreenLoader &loader)
    : m_appContext(appContext)
    , m_loader(loader)
{
}

QQuickItem *AppUpdateRequiredBuilder::build(std::function<void()> dismissHandler)
{
    const auto appUpdateService = m_appContext.resolve<AppUpdateServiceProtocol>();
    const auto remoteConfigService = m_appContext.resolve<RemoteConfigServiceProtocol>();
    // The router keeps the presenter's dismiss handler, so the sheet's skip action calls back to
    // whoever asked for the sheet.
    auto router = std::make_unique<AppUpdateRequiredRouter>(AppUpdateRequiredRouterEvents{}, std::move(dismissHandler),
                                                            appUpdateService);
    // The view model holds only a reference to the router, so both are passed to the loader
    // together and the router must live as long as the view model.
    auto viewModel = std::make_unique<AppUpdateRequiredViewModel>(AppUpdateRequiredViewModel::Output{}, *router,
                                                                  remoteConfigService, BundleInformation::current());
    return m_loader.load(QStringLiteral("update/AppUpdateRequiredView.qml"), std::move(viewModel), std::move(router));
}
