/*
 * Checks the contact-us flow router's error alerts and result presentation. Each flow's alert has
 * its title, message and exactly one button; the deletion alert uses a fixed English title and
 * button, the others catalog strings. The result screen is presented as a push.
 */
#include <gtest/gtest.h>

#include "app/scenes/support/ContactUsFlowRouter.h"
#include "text/TextCatalog.h"

namespace {

TEST(ContactUsFlowRouter, ShowsTheFlowsMessageUnderItsWordingWithOneClosingButton)
{
    const auto texts = R::string().localizable();
    struct Case
    {
        ContactUsFlowRouter::AlertWording wording;
        AlertErrorType error;
        QString title;
        QString button;
        QString message;
    };
    const Case cases[] = {
        {ContactUsFlowRouter::localizedWording(), AlertErrorType::reportAProblem(), texts.error().text(),
         texts.ok().text(), texts.failed_to_send_report().text()},
        {ContactUsFlowRouter::localizedWording(), AlertErrorType::suggestNewFeature(), texts.error().text(),
         texts.ok().text(), texts.failed_to_send_feature_suggestion().text()},
        {ContactUsFlowRouter::fixedWording(), AlertErrorType::deleteAccount(), QStringLiteral("Error"),
         QStringLiteral("OK"), texts.failed_to_delete_account().text()},
    };
    for (const Case &c : cases) {
        // One router per case, built with fresh events and the case's wording.
        ContactUsFlowRouter router(ContactUsFlowRouterEvents(), nullptr, c.wording);
        const RouterAlertContent content = router.alertFor(QVariant::fromValue(ContactUsErrorAlert{c.error}));
        EXPECT_EQ(content.title, c.title);
        EXPECT_EQ(content.message, c.message);
        ASSERT_EQ(content.actions.size(), 1);
        EXPECT_EQ(content.actions.first().text, c.button);
        // A catalog message must not be empty, or the message check could pass on two empty
        // strings.
        EXPECT_FALSE(c.message.isEmpty());
        EXPECT_EQ(router.presentationTypeFor(QVariant::fromValue(ContactUsResultScreen{})),
                  RouterScreenPresentationType::iosPushViewController);
    }
}

} // namespace
