#pragma once

#include <QList>
#include <QString>

// The support flows, in the order the hub lists them.
enum class ContactUsFlowType { reportProblem, suggestNewFeature, deleteMyAccount };

const QList<ContactUsFlowType> &allContactUsFlowTypes();
QString contactUsFlowTitle(ContactUsFlowType flow);

// What the result screen that ends a flow says.
enum class ContactUsResultType { feedBack, accountHasBeenDeleted };

ContactUsResultType contactUsResultType(ContactUsFlowType flow);

struct ContactUsResultTexts
{
    QString title;
    QString description;
    QString buttonTitle;

    bool operator==(const ContactUsResultTexts &) const = default;
};

ContactUsResultTexts contactUsResultTexts(ContactUsResultType type);
