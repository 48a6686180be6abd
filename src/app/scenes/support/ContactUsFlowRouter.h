#pragma once

#include <memory>

#include "app/scenes/support/ContactUsResultBuilder.h"
#include "app/scenes/support/SupportRouterTypes.h"
#include "router/core/RouterModifier.h"

// The router of one support flow: pushes the result screen of the flow it names and shows the
// flow's error alert with one button that only closes it.
class ContactUsFlowRouter final : public RouterModifier<ContactUsResultScreen, ContactUsErrorAlert, RouterEmptyLink>
{
public:
    // The alert's title and button: localized for the report and the suggestion, fixed English
    // words for the deletion.
    struct AlertWording
    {
        QString title;
        QString button;
    };
    static AlertWording localizedWording();
    static AlertWording fixedWording();

    ContactUsFlowRouter(ContactUsFlowRouterEvents routerEvents, std::unique_ptr<ContactUsResultBuilder> resultBuilder,
                        AlertWording wording);

    QQuickItem *getScreen(const ContactUsResultScreen &screen) override;
    RouterScreenPresentationType getScreenPresentationType(const ContactUsResultScreen &) const override
    {
        return RouterScreenPresentationType::iosPushViewController;
    }
    std::optional<QString> getAlertTitle(const ContactUsErrorAlert &) const override { return m_wording.title; }
    std::optional<QString> getAlertMessage(const ContactUsErrorAlert &alert) const override
    {
        return alert.type.message();
    }
    QList<RouterAlertAction> getAlertActions(const ContactUsErrorAlert &) const override;

private:
    std::unique_ptr<ContactUsResultBuilder> m_resultBuilder;
    AlertWording m_wording;
};
