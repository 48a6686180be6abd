/*
 * Each build makes a new root scene: the view model and the router get copies of the same events
 * value, and the router gets its own copy of the stored tab-bar builder.
 */
#include "app/shell/RootBuilder.h"

#include <utility>

#include "app/screen/ScreenLoader.h"
#include "app/shell/RootRouter.h"
#include "app/shell/RootViewModel.h"

RootBuilder::RootBuilder(ScreenLoader &loader, TabBarBuilder tabBarBuilder)
    : m_loader(loader)
    , m_tabBarBuilder(std::move(tabBarBuilder))
{
}

QQuickItem *RootBuilder::build()
{
    const RootRouterEvents events;
    return m_loader.load(kView,
                         std::make_unique<RootViewModel>(RootViewModel::Output{}, events),
                         std::make_unique<RootRouter>(events, std::make_unique<TabBarBuilder>(m_tabBarBuilder)));
}
