#pragma once

#include <memory>

#include "app/tabbar/TabBarBuilder.h"
#include "router/core/RouterModifier.h"

enum class RootRouterScreenType { tabBar };
// The root scene has no alerts and no links.
using RootRouterAlertType = RouterEmptyAlert;
using RootRouterLinkType = RouterEmptyLink;
using RootRouterEvents = RouterEvents<RootRouterScreenType, RootRouterAlertType, RootRouterLinkType>;

// Pushes the tab bar, built anew each time it is asked for.
class RootRouter final : public RouterModifier<RootRouterScreenType, RootRouterAlertType, RootRouterLinkType>
{
public:
    RootRouter(RootRouterEvents routerEvents, std::unique_ptr<TabBarBuilder> tabBarBuilder);

    QQuickItem *getScreen(const RootRouterScreenType &screen) override;
    RouterScreenPresentationType getScreenPresentationType(const RootRouterScreenType &) const override
    {
        return RouterScreenPresentationType::navigationDestination;
    }

private:
    std::unique_ptr<TabBarBuilder> m_tabBarBuilder;
};
