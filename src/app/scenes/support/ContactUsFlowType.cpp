/*
 * Maps each support flow to its hub title and to the kind of result screen that ends it, and maps
 * each result kind to its three localized texts. The flow list fixes the hub's order, and the
 * texts are read from the catalog on every call.
 */
#include "app/scenes/support/ContactUsFlowType.h"

#include "text/TextCatalog.h"

const QList<ContactUsFlowType> &allContactUsFlowTypes()
{
    static const QList<ContactUsFlowType> flows = {ContactUsFlowType::reportProblem,
                                                   ContactUsFlowType::suggestNewFeature,
                                                   ContactUsFlowType::deleteMyAccount};
    return flows;
}

QString contactUsFlowTitle(ContactUsFlowType flow)
{
    const auto texts = R::string().localizable();
    switch (flow) {
    case ContactUsFlowType::reportProblem:
        return texts.report_a_problem().text();
    case ContactUsFlowType::suggestNewFeature:
        return texts.suggest_a_new_feature().text();
    case ContactUsFlowType::deleteMyAccount:
        return texts.delete_my_account().text();
    }
    // Only a value outside the enum gets here, and such a flow gets an empty title.
    return {};
}

ContactUsResultType contactUsResultType(ContactUsFlowType flow)
{
    // Only the account deletion ends on the deleted-account screen; the report and the suggestion
    // share the feedback one.
    return flow == ContactUsFlowType::deleteMyAccount ? ContactUsResultType::accountHasBeenDeleted
                                                      : ContactUsResultType::feedBack;
}

ContactUsResultTexts contactUsResultTexts(ContactUsResultType type)
{
    const auto texts = R::string().localizable();
    if (type == ContactUsResultType::accountHasBeenDeleted)
        return {texts.contact_us_result_account_deleted_title().text(),
                texts.contact_us_result_account_deleted_description().text(),
                texts.contact_us_result_account_deleted_button().text()};
    return {texts.contact_us_result_feedback_title().text(), texts.contact_us_result_feedback_description().text(),
            texts.contact_us_result_feedback_button().text()};
}
