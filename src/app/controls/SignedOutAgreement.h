#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QtQml/qqmlregistration.h>
#include <array>
#include <optional>

class QJSEngine;
class QQmlEngine;

// One run of the agreement line under the signed-out sidebar's buttons.
struct AgreementRun
{
    QString text;
    bool isDocument = false;  // a document's name: semibold and underlined, link or not
    std::optional<QUrl> link;

    bool operator==(const AgreementRun &) const = default;
};

// The five texts of the line, in their order; the spaces between runs are the texts' own.
struct AgreementTexts
{
    QString prefix;
    QString termsOfService;
    QString conjunction;
    QString privacyPolicy;
    QString suffix;
};

using AgreementRuns = std::array<AgreementRun, 5>;

// A document's run links only to a non-empty address that is an absolute URL.
AgreementRuns agreementRuns(const AgreementTexts &texts, const QString &termsOfServiceUrl,
                            const QString &privacyPolicyUrl);

// The runs as rich text, links in `linkColor` (rich text takes no link colour from its item);
// texts and addresses are escaped, so a text never turns into markup.
QString agreementHtml(const AgreementRuns &runs, const QColor &linkColor);

// "SignedOutAgreement" in QML: the agreement line of the signed-out sidebar and its links.
class SignedOutAgreement : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;

    // `texts` in the order of AgreementTexts; QML hands them in so a change of language redraws.
    Q_INVOKABLE QString html(const QStringList &texts, const QString &termsOfServiceUrl,
                             const QString &privacyPolicyUrl, const QColor &linkColor) const;
    // Opens a clicked link in the browser; anything but an absolute URL is dropped.
    Q_INVOKABLE void open(const QString &link) const;
};
