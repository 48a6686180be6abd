/*
 * Supplies one support flow's router with its result screens and error alert. The alert's title
 * and button come from the wording given at construction, and each result screen comes from the
 * single owned result builder, pointed at the screen's flow.
 */
#include "app/scenes/support/ContactUsFlowRouter.h"

#include "text/TextCatalog.h"

ContactUsFlowRouter::AlertWording ContactUsFlowRouter::localizedWording()
{
    const auto texts = R::string().localizable();
    return {texts.error().text(), texts.ok().text()};
}

ContactUsFlowRouter::AlertWording ContactUsFlowRouter::fixedWording()
{
    return {QStringLiteral("Error"), QStringLiteral("OK")};
}

ContactUsFlowRouter::ContactUsFlowRouter(ContactUsFlowRouterEvents routerEvents,
                                         std::unique_ptr<ContactUsResultBuilder> resultBuilder, AlertWording wording)
    : RouterModifier(std::move(routerEvents))
    , m_resultBuilder(std::move(resultBuilder))
    , m_wording(std::move(wording))
{
}

QQuickItem *ContactUsFlowRouter::getScreen(const ContactUsResultScreen &screen)
{
    // The builder is reused for every push, so its flow is set before each build.
    m_resultBuilder->setFlowType(screen.flowType);
    return m_resultBuilder->build();
}

QList<RouterAlertAction> ContactUsFlowRouter::getAlertActions(const ContactUsErrorAlert &) const
{
    return {RouterAlertAction{m_wording.button, RouterAlertRole::cancel, {}}};
}
