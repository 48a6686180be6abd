/*
 * Builds the signed-out agreement line as five runs, turns them into rich text with coloured
 * links, and opens clicked links. QML hands the texts and addresses to html, which passes them
 * through agreementRuns and then agreementHtml. open passes a clicked href to
 * RouterWebLinkModifier.
 */
#include "app/controls/SignedOutAgreement.h"

#include "router/core/RouterWebLink.h"
#include "router/modifier/RouterWebLinkModifier.h"

namespace {
std::optional<QUrl> documentLink(const QString &address)
{
    if (address.isEmpty())
        return std::nullopt;
    // Whether a non-empty address becomes a link is decided by RouterWebLink::absoluteUrl.
    return RouterWebLink::absoluteUrl(address);
}

QString runHtml(const AgreementRun &run, const QColor &linkColor)
{
    const QString text = run.text.toHtmlEscaped();
    if (!run.isDocument)
        return text;
    // Document names get the semibold underlined span even without a link, so the line looks the
    // same whether or not the address is usable.
    const QString document = QStringLiteral("<span style=\"font-weight:600\"><u>%1</u></span>").arg(text);
    if (!run.link)
        return document;
    // Escaping the encoded URL keeps a quote or an ampersand in it from breaking the href
    // attribute.
    return QStringLiteral("<a href=\"%1\" style=\"color:%2\">%3</a>")
        .arg(run.link->toString(QUrl::FullyEncoded).toHtmlEscaped(), linkColor.name(), document);
}
} // namespace

AgreementRuns agreementRuns(const AgreementTexts &texts, const QString &termsOfServiceUrl,
                            const QString &privacyPolicyUrl)
{
    return {AgreementRun{texts.prefix},
            AgreementRun{texts.termsOfService, true, documentLink(termsOfServiceUrl)},
            AgreementRun{texts.conjunction},
            AgreementRun{texts.privacyPolicy, true, documentLink(privacyPolicyUrl)},
            AgreementRun{texts.suffix}};
}

QString agreementHtml(const AgreementRuns &runs, const QColor &linkColor)
{
    QString html;
    for (const AgreementRun &run : runs)
        html += runHtml(run, linkColor);
    return html;
}

QString SignedOutAgreement::html(const QStringList &texts, const QString &termsOfServiceUrl,
                                 const QString &privacyPolicyUrl, const QColor &linkColor) const
{
    // QStringList::value returns an empty string past the end, so a short list leaves the later
    // runs empty.
    const AgreementTexts runs{texts.value(0), texts.value(1), texts.value(2), texts.value(3), texts.value(4)};
    return agreementHtml(agreementRuns(runs, termsOfServiceUrl, privacyPolicyUrl), linkColor);
}

void SignedOutAgreement::open(const QString &link) const
{
    RouterWebLinkModifier::openAddress(link);
}
