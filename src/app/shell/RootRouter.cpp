/*
 * Answers the root scene's only screen request, the tab bar, by building a new one.
 */
#include "app/shell/RootRouter.h"


RootRouter::RootRouter(RootRouterEvents routerEvents, std::unique_ptr<TabBarBuilder> tabBarBuilder)
    : RouterModifier(std::move(routerEvents))
    , m_tabBarBuilder(std::move(tabBarBuilder))
{
}

QQuickItem *RootRouter::getScreen(const RootRouterScreenType &screen)
{
    switch (screen) {
    case RootRouterScreenType::tabBar:
        return m_tabBarBuilder->build();
    }
    // Reached only for a value outside the enumeration.
    return nullptr;
}
