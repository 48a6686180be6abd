/*
 * Turns the hub's requested screen into the first screen of a flow by calling the matching
 * builder, held by value, each time a screen is asked for.
 */
#include "app/scenes/support/ContactUsRouter.h"

ContactUsRouter::ContactUsRouter(ContactUsRouterEvents routerEvents, ReportProblemBuilder reportProblemBuilder,
                                 SuggestNewFeatureBuilder suggestNewFeatureBuilder,
                                 DeleteMyAccountBuilder deleteMyAccountBuilder)
    : RouterModifier(std::move(routerEvents))
    , m_reportProblemBuilder(reportProblemBuilder)
    , m_suggestNewFeatureBuilder(suggestNewFeatureBuilder)
    , m_deleteMyAccountBuilder(deleteMyAccountBuilder)
{
}

QQuickItem *ContactUsRouter::getScreen(const ContactUsRouterScreenType &screen)
{
    switch (screen) {
    case ContactUsRouterScreenType::reportProblem:
        return m_reportProblemBuilder.build();
    case ContactUsRouterScreenType::suggestNewFeature:
        return m_suggestNewFeatureBuilder.build();
    case ContactUsRouterScreenType::deleteMyAccount:
        // The deletion and any value outside the enum both fall through to the deletion builder,
        // so every value is answered by one builder.
        break;
    }
    return m_deleteMyAccountBuilder.build();
}
