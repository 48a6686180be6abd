#pragma once

#include <functional>

#include "app/scenes/map/MapRouterTypes.h"
#include "app/screen/ScreenBuilderProtocol.h"
#include "router/core/RouterModifier.h"

class AppUpdateRequiredBuilderProtocol;

// The map screen's router: the token tool as a sheet, the update screen as a full-screen cover
// (when it has the builder; the popover's has none), and the two alerts with their one "ok".
class MapRouter final : public RouterModifier<MapRouterScreenType, MapRouterAlertType, MapRouterLinkType>
{
public:
    using AlertActionHandler = std::function<void(const MapRouterAlertType &, MapAlertActionType)>;

    // Either builder may be null (its screen is then empty) and outlives the router.
    MapRouter(MapRouterEvents routerEvents, AlertActionHandler alertActionHandler,
              AppUpdateRequiredBuilderProtocol *appUpdateRequiredBuilder, SheetBuilderProtocol *tokenDebugBuilder);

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
    SheetBuilderProtocol *m_tokenDebugBuilder;
};
