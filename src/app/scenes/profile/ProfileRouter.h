#pragma once

#include <functional>
#include <memory>

#include "app/scenes/profile/ProfileRouterTypes.h"
#include "router/core/RouterModifier.h"

class LinksServiceProtocol;

// The profile tab's router: pushes the contact-us hub onto the tab's push stack, shows the error
// alert under "error" with one "ok", and opens the legal and help-centre pages.
class ProfileRouter final : public RouterModifier<ProfileRouterScreenType, ProfileRouterAlertType, ProfileRouterLinkType>
{
public:
    // A new contact-us hub at each call; the caller owns it.
    using ContactUsHubBuilder = std::function<QQuickItem *()>;

    ProfileRouter(ProfileRouterEvents routerEvents, ContactUsHubBuilder contactUSBuilder,
                  std::shared_ptr<LinksServiceProtocol> linksService);

    QQuickItem *getScreen(const ProfileRouterScreenType &screen) override;
    RouterScreenPresentationType getScreenPresentationType(const ProfileRouterScreenType &) const override
    {
        return RouterScreenPresentationType::iosPushViewController;
    }
    std::optional<QString> getAlertTitle(const ProfileRouterAlertType &alert) const override;
    std::optional<QString> getAlertMessage(const ProfileRouterAlertType &alert) const override;
    QList<RouterAlertAction> getAlertActions(const ProfileRouterAlertType &alert) const override;
    QString getLink(const ProfileRouterLinkType &link) const override;

private:
    ContactUsHubBuilder m_contactUSBuilder;
    std::shared_ptr<LinksServiceProtocol> m_linksService;
};
