/*
 * Declares the hub's router. Screens are named by ContactUsRouterScreenType, while alerts and
 * links use the empty types, so only screen requests reach it. It keeps one builder per flow, all
 * given at construction.
 */
#pragma once

#include "app/scenes/support/SupportFlowBuilders.h"
#include "app/scenes/support/SupportRouterTypes.h"
#include "router/core/RouterModifier.h"

// Pushes the first screen of the flow the hub asks for, built anew on every visit.
class ContactUsRouter final : public RouterModifier<ContactUsRouterScreenType, RouterEmptyAlert, RouterEmptyLink>
{
public:
    ContactUsRouter(ContactUsRouterEvents routerEvents, ReportProblemBuilder reportProblemBuilder,
                    SuggestNewFeatureBuilder suggestNewFeatureBuilder, DeleteMyAccountBuilder deleteMyAccountBuilder);

    QQuickItem *getScreen(const ContactUsRouterScreenType &screen) override;
    // Every flow's first screen goes onto the push stack, whichever flow it is.
    RouterScreenPresentationType getScreenPresentationType(const ContactUsRouterScreenType &) const override
    {
        return RouterScreenPresentationType::iosPushViewController;
    }

private:
    ReportProblemBuilder m_reportProblemBuilder;
    SuggestNewFeatureBuilder m_suggestNewFeatureBuilder;
    DeleteMyAccountBuilder m_deleteMyAccountBuilder;
};
