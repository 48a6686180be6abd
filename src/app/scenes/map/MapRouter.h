#pragma once

#include <functional>

#include "app/scenes/map/MapRouterTypes.h"
#include "router/core/RouterModifier.h"

class AppUpdateRequiredBuilderProtocol;
class ScreenLoader;

// The map screen's router: the token tool as a sheet, the update screen as a full-screen cover
// (when it has the builder; the popover's has none), and the two alerts with their one "ok".
class MapRouter final : public RouterModifier<MapRouterScreenType, MapRouterAlertType, MapRouterLinkType>
{
public:
    using AlertActionHandler = std::function<void(const MapRouterAlertType &, MapAlertActionType)>;

    // `appUpdateRequiredBuilder` may be null and, like `loader`, outlives the router.
    MapRouter(MapRouterEvents routerEvents, AlertActionHandler alertActionHandler,
              AppUpdateRequiredBuilderProtocol *appUpdateRequiredBuilder, ScreenLoader &loader);

    QQuickItem *getScreen(const MapRouterScreenType &screen) override;
    RouterScreenPresentationType getScreenPresentationType(const MapRouterScreenType &screen) const override;
    std::optional<QString> getAlertTitle(const MapRouterAlertType &alert) const override;
    std::optional<QString> getAlertMessage(const MapRouterAlertType &alert) const override;
    QList<RouterAlertAction> getAlertActions(const MapRouterAlertType &alert) const override;

private:
    QQuickItem *tokenDebugScreen();
    QQuickItem *appUpdateRequiredScreen();

    AlertActionHandler m_alertActionHandler;
    AppUpdateRequiredBuilderProtocol *m_appUpdateRequiredBuilder;
    ScreenLoader &m_loader;
};
