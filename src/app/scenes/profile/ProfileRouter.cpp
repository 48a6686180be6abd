/*
 * Answers the generic router's questions for the profile tab: which item to push, what an alert
 * says and offers, and which address a link opens. Screens come from the injected hub builder and
 * links from the links service. Alert text comes from the string catalogue and from the error's
 * own message.
 */
#include "app/scenes/profile/ProfileRouter.h"

#include "core/links/LinksServiceProtocol.h"
#include "text/TextCatalog.h"

ProfileRouter::ProfileRouter(ProfileRouterEvents routerEvents, ContactUsHubBuilder contactUSBuilder,
                             std::shared_ptr<LinksServiceProtocol> linksService)
    : RouterModifier(std::move(routerEvents))
    , m_contactUSBuilder(std::move(contactUSBuilder))
    , m_linksService(std::move(linksService))
{
}

QQuickItem *ProfileRouter::getScreen(const ProfileRouterScreenType &)
{
    // Only one screen type exists, so the argument is not read and each call builds a fresh hub.
    return m_contactUSBuilder();
}

std::optional<QString> ProfileRouter::getAlertTitle(const ProfileRouterAlertType &) const
{
    // Every alert of this tab shares the same localised error title.
    return R::string().localizable().error().text();
}

std::optional<QString> ProfileRouter::getAlertMessage(const ProfileRouterAlertType &alert) const
{
    return alert.type.message();
}

QList<RouterAlertAction> ProfileRouter::getAlertActions(const ProfileRouterAlertType &) const
{
    // A single action with the normal role and an empty handler.
    return {RouterAlertAction{R::string().localizable().ok().text(), RouterAlertRole::normal, {}}};
}

QString ProfileRouter::getLink(const ProfileRouterLinkType &link) const
{
    switch (link) {
    case ProfileRouterLinkType::privacyPolicy:
        return m_linksService->privacyPolicy();
    case ProfileRouterLinkType::termsOfService:
        return m_linksService->termsOfService();
    case ProfileRouterLinkType::helpCenter:
        break;
    }
    // The help centre, and any value outside the enum, fall through to this return.
    return m_linksService->helpCenter();
}
