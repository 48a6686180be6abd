#include "app/scenes/map/MapRouter.h"

#include <QPointer>
#include <memory>

#include "app/scenes/map/TokenToolStubViewModel.h"
#include "app/screen/ScreenLoader.h"
#include "app/update/AppUpdateRequiredBuilder.h"
#include "resources/text/TextCatalog.h"
#include "router/modifier/RouterScreenModifier.h"

MapRouter::MapRouter(MapRouterEvents routerEvents, AlertActionHandler alertActionHandler,
                     AppUpdateRequiredBuilderProtocol *appUpdateRequiredBuilder, ScreenLoader &loader)
    : RouterModifier(std::move(routerEvents))
    , m_alertActionHandler(std::move(alertActionHandler))
    , m_appUpdateRequiredBuilder(appUpdateRequiredBuilder)
    , m_loader(loader)
{
}

QQuickItem *MapRouter::getScreen(const MapRouterScreenType &screen)
{
    switch (screen) {
    case MapRouterScreenType::tokenDebug:
        return tokenDebugScreen();
    case MapRouterScreenType::appUpdateRequired:
        return appUpdateRequiredScreen();
    }
    return new QQuickItem;
}

// A new tool, over a new view model, each time it opens.
QQuickItem *MapRouter::tokenDebugScreen()
{
    QQuickItem *view = m_loader.load(QStringLiteral("scenes/map/TokenToolStubView.qml"), TokenToolStubViewModel::make(),
                                     nullptr);
    return view ? view : new QQuickItem;
}

QQuickItem *MapRouter::appUpdateRequiredScreen()
{
    if (!m_appUpdateRequiredBuilder)
        return new QQuickItem;
    // the screen closes the presentation it ends up in
    auto shown = std::make_shared<QPointer<QQuickItem>>();
    QQuickItem *view = m_appUpdateRequiredBuilder->build([shown] {
        if (*shown)
            if (RouterScreenModifier *presenter = RouterScreenModifier::presenting(shown->data()))
                presenter->setPresented(false);
    });
    *shown = view;
    return view ? view : new QQuickItem;
}

RouterScreenPresentationType MapRouter::getScreenPresentationType(const MapRouterScreenType &screen) const
{
    return screen == MapRouterScreenType::appUpdateRequired ? RouterScreenPresentationType::fullScreenCover
                                                            : RouterScreenPresentationType::sheet;
}

std::optional<QString> MapRouter::getAlertTitle(const MapRouterAlertType &alert) const
{
    const LocalizableTable texts = R::string().localizable();
    if (alert.kind() == MapRouterAlertType::Case::noInternetConnection)
        return texts.no_internet_connection().text();
    // a title given empty is shown empty
    return alert.title().value_or(texts.error().text());
}

std::optional<QString> MapRouter::getAlertMessage(const MapRouterAlertType &alert) const
{
    if (alert.kind() == MapRouterAlertType::Case::noInternetConnection)
        return R::string().localizable().check_internet_connection().text();
    return alert.errorType().message();
}

QList<RouterAlertAction> MapRouter::getAlertActions(const MapRouterAlertType &alert) const
{
    const AlertActionHandler handler = m_alertActionHandler;
    return {RouterAlertAction{R::string().localizable().ok().text(), RouterAlertRole::normal, [handler, alert] {
                                  if (handler)
                                      handler(alert, MapAlertActionType::ok);
                              }}};
}
