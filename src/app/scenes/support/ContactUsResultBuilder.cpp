/*
 * Assembles the result screen of a support flow by joining, through the loader, the view file, a
 * view model for the current flow with the shell's tab manager, and a router that presents
 * nothing.
 */
#include "app/scenes/support/ContactUsResultBuilder.h"

#include "app/scenes/support/ContactUsResultRouter.h"
#include "app/scenes/support/ContactUsResultViewModel.h"
#include "app/screen/ScreenLoader.h"
#include "app/window/TabBarManager.h"
#include "core/container/AppContext.h"

ContactUsResultBuilder::ContactUsResultBuilder(AppContext &appContext, ScreenLoader &loader, ContactUsFlowType flowType)
    : m_appContext(appContext)
    , m_loader(loader)
    , m_flowType(flowType)
{
}

QQuickItem *ContactUsResultBuilder::build()
{
    // One events value goes to both the view model and the router.
    const ContactUsResultRouterEvents events;
    // the shell's one tab manager lives as long as the process
    const auto tabManager = m_appContext.resolve<TabBarManager>();
    auto viewModel = std::make_unique<ContactUsResultViewModel>(events, m_flowType, *tabManager);
    return m_loader.load(QStringLiteral("scenes/support/ContactUsResultView.qml"), std::move(viewModel),
                         std::make_unique<ContactUsResultRouter>(events));
}
