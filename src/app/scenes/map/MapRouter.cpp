/*
 * Builds the map router's screens, each through a builder that gets a callback closing the
 * presentation the screen ends up in. It picks a sheet or a full-screen cover for each screen, and
 * fills in the titles, messages and single "ok" action of the two alerts from the text catalogue.
 * The alert action hands its alert back to the handler given at construction.
 */
#include "app/scenes/map/MapRouter.h"

#include <QPointer>
#include <functional>
#include <memory>

#include "app/update/AppUpdateRequiredBuilder.h"
#include "text/TextCatalog.h"
#include "router/modifier/RouterScreenModifier.h"

MapRouter::MapRouter(MapRouterEvents routerEvents, AlertActionHandler alertActionHandler,
                     AppUpdateRequiredBuilderProtocol *appUpdateRequiredBuilder,
                     SheetBuilderProtocol *tokenDebugBuilder)
    : RouterModifier(std::move(routerEvents))
    , m_alertActionHandler(std::move(alertActionHandler))
    , m_appUpdateRequiredBuilder(appUpdateRequiredBuilder)
    , m_tokenDebugBuilder(tokenDebugBuilder)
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
    // Reached only for a value outside the enum's two cases, so the router still gets an item to
    // show.
    return new QQuickItem;
}

namespace {
// Builds a screen that closes the presentation it ends up in.
QQuickItem *closingItsPresentation(const std::function<QQuickItem *(std::function<void()>)> &build)
{
    // The dismiss callback is made before the view exists, so it reads the view from a shared cell
    // that is filled in afterwards; being a QPointer, the cell reads null once the view is
    // destroyed, and dismissing then does nothing.
    auto shown = std::make_shared<QPointer<QQuickItem>>();
    QQuickItem *view = build([shown] {
        if (*shown)
            if (RouterScreenModifier *presenter = RouterScreenModifier::presenting(shown->data()))
                presenter->setPresented(false);
    });
    *shown = view;
    // A builder that returns null still yields an empty item, so callers never get null.
    return view ? view : new QQuickItem;
}
} // namespace

// A new tool, over a new view model on the container's services, each time it opens.
QQuickItem *MapRouter::tokenDebugScreen()
{
    // Without a builder there is nothing to close, so a plain empty item is shown.
    if (!m_tokenDebugBuilder)
        return new QQuickItem;
    return closingItsPresentation(
        [this](std::function<void()> dismiss) { return m_tokenDebugBuilder->build(std::move(dismiss)); });
}

QQuickItem *MapRouter::appUpdateRequiredScreen()
{
    if (!m_appUpdateRequiredBuilder)
        return new QQuickItem;
    return closingItsPresentation(
        [this](std::function<void()> dismiss) { return m_appUpdateRequiredBuilder->build(std::move(dismiss)); });
}

RouterScreenPresentationType MapRouter::getScreenPresentationType(const MapRouterScreenType &screen) const
{
    // Every screen other than the update screen, the token tool included, is shown as a sheet.
    return screen == MapRouterScreenType::appUpdateRequired ? RouterScreenPresentationType::fullScreenCover
                                                            : RouterScreenPresentationType::sheet;
}

std::optional<QString> MapRouter::getAlertTitle(const MapRouterAlertType &alert) const
{
    const LocalizableTable texts = R::string().localizable();
    // The internet alert always uses its fixed title and ignores any stored title.
    if (alert.kind() == MapRouterAlertType::Case::noInternetConnection)
        return texts.no_internet_connection().text();
    // a title given empty is shown empty
    return alert.title().value_or(texts.error().text());
}

std::optional<QString> MapRouter::getAlertMessage(const MapRouterAlertType &alert) const
{
    if (alert.kind() == MapRouterAlertType::Case::noInternetConnection)
        return R::string().localizable().check_internet_connection().text();
    // Only error alerts carry a meaningful payload, so the message is read from it only after the
    // internet case has returned.
    return alert.errorType().message();
}

QList<RouterAlertAction> MapRouter::getAlertActions(const MapRouterAlertType &alert) const
{
    // The action captures copies of the handler and the alert rather than the router, so pressing
    // it never reaches back through `this`; a null handler makes the button only close the alert.
    const AlertActionHandler handler = m_alertActionHandler;
    return {RouterAlertAction{R::string().localizable().ok().text(), RouterAlertRole::normal, [handler, alert] {
                                  if (handler)
                                      handler(alert, MapAlertActionType::ok);
                              }}};
}
