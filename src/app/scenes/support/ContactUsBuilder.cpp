/*
 * Assembles the contact-us screen for each build. One events value is handed to both the view
 * model and the router, and the router gets builders for the report-problem, suggest-feature and
 * delete-account screens. The loader takes ownership of both objects and returns the screen's
 * item.
 */
#include "app/scenes/support/ContactUsBuilder.h"

#include "app/scenes/support/ContactUsRouter.h"
#include "app/scenes/support/ContactUsViewModel.h"
#include "app/screen/ScreenLoader.h"
#include "core/auth/AuthServiceProtocol.h"
#include "core/container/AppContext.h"

ContactUsBuilder::ContactUsBuilder(AppContext &appContext, ScreenLoader &loader, Clock &clock)
    : m_appContext(appContext)
    , m_loader(loader)
    , m_clock(clock)
{
}

QQuickItem *ContactUsBuilder::build()
{
    const ContactUsRouterEvents events;
    // The auth service is resolved from the context on every build.
    auto viewModel =
        std::make_unique<ContactUsViewModel>(events, m_appContext.resolve<AuthServiceProtocol>(), m_clock);
    auto router = std::make_unique<ContactUsRouter>(events, ReportProblemBuilder(m_appContext, m_loader),
                                                    SuggestNewFeatureBuilder(m_appContext, m_loader),
                                                    DeleteMyAccountBuilder(m_appContext, m_loader));
    return m_loader.load(QStringLiteral("scenes/support/ContactUsView.qml"), std::move(viewModel), std::move(router));
}
