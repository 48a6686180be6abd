/*
 * Assembles each support flow's first screen. A builder resolves the services from the app
 * context, makes the view model, and passes it with a flow router to the loader, which returns the
 * QML item. The view model and its router are given the same events value, and the router gets a
 * result builder for the one screen it pushes.
 */
#include "app/scenes/support/SupportFlowBuilders.h"

#include "app/scenes/support/ContactUsFlowRouter.h"
#include "app/scenes/support/DeleteMyAccountViewModel.h"
#include "app/scenes/support/ReportProblemViewModel.h"
#include "app/scenes/support/SuggestNewFeatureViewModel.h"
#include "app/screen/ScreenLoader.h"
#include "core/api/clients/contactus/ContactUsRepository.h"
#include "core/auth/AuthServiceProtocol.h"
#include "core/container/AppContext.h"
#include "core/links/LinksServiceProtocol.h"

namespace {

// The result builder reuses the flow's context and loader, so the result screen is made the same
// way as the form.
std::unique_ptr<ContactUsFlowRouter> flowRouter(const ContactUsFlowRouterEvents &events, AppContext &appContext,
                                                ScreenLoader &loader, ContactUsFlowRouter::AlertWording wording)
{
    return std::make_unique<ContactUsFlowRouter>(events, std::make_unique<ContactUsResultBuilder>(appContext, loader),
                                                 std::move(wording));
}

} // namespace

QQuickItem *ReportProblemBuilder::build()
{
    const ContactUsFlowRouterEvents events;
    auto viewModel = std::make_unique<ReportProblemViewModel>(
        events, m_appContext.resolve<ContactUsRepositoryProtocol>(), m_appContext.resolve<AuthServiceProtocol>(),
        m_appContext.resolve<LinksServiceProtocol>());
    // Both the view model and the router are moved in, so from here the loader holds them.
    return m_loader.load(QStringLiteral("scenes/support/ReportProblemView.qml"), std::move(viewModel),
                         flowRouter(events, m_appContext, m_loader, ContactUsFlowRouter::localizedWording()));
}

QQuickItem *SuggestNewFeatureBuilder::build()
{
    const ContactUsFlowRouterEvents events;
    auto viewModel = std::make_unique<SuggestNewFeatureViewModel>(
        events, m_appContext.resolve<ContactUsRepositoryProtocol>(), m_appContext.resolve<AuthServiceProtocol>(),
        m_appContext.resolve<LinksServiceProtocol>());
    return m_loader.load(QStringLiteral("scenes/support/SuggestNewFeatureView.qml"), std::move(viewModel),
                         flowRouter(events, m_appContext, m_loader, ContactUsFlowRouter::localizedWording()));
}

QQuickItem *DeleteMyAccountBuilder::build()
{
    const ContactUsFlowRouterEvents events;
    // This flow's view model takes no links service.
    auto viewModel = std::make_unique<DeleteMyAccountViewModel>(
        events, m_appContext.resolve<ContactUsRepositoryProtocol>(), m_appContext.resolve<AuthServiceProtocol>());
    // Unlike the other two flows, its alerts use the fixed wording.
    return m_loader.load(QStringLiteral("scenes/support/DeleteMyAccountView.qml"), std::move(viewModel),
                         flowRouter(events, m_appContext, m_loader, ContactUsFlowRouter::fixedWording()));
}
