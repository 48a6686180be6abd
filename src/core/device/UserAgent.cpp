/*
 * Builds the model and language parts of the user-agent text and joins them with the bundle's
 * version and the system text into one header value.
 */
#include "core/device/UserAgent.h"

#include "core/links/BundleInformation.h"

QString userAgentModelToken(const std::optional<QByteArray> &productName)
{
    const QString fallback = QStringLiteral("Mac");
    if (!productName)
        return fallback;
    QString model;
    // Example: "Board (rev 2)" with a trailing newline loses the brackets and the newline, a
    // control character, and yields "Board rev 2".
    for (const QChar c : QString::fromUtf8(*productName)) {
        if (c.category() != QChar::Other_Control && c != u';' && c != u'(' && c != u')')
            model.append(c);
    }
    model = model.trimmed();
    return model.isEmpty() || model == QStringLiteral("Unknown") ? fallback : model;
}

QString userAgentLanguageToken(const QStringList &uiLanguages)
{
    // value(0) gives an empty text for an empty list; "de-AT" becomes "de", while "en_US" has no
    // '-' and stays whole.
    const QString first = uiLanguages.value(0).section(QLatin1Char('-'), 0, 0);
    return first.isEmpty() || first == QStringLiteral("C") ? QStringLiteral("en") : first;
}

QString formatUserAgent(const BundleInformation &bundle, const QString &model, const QString &system,
                        const QString &language)
{
    const QString shortVersion = bundle.text(QStringLiteral("CFBundleShortVersionString")).value_or(QStringLiteral("1.0"));
    const QString build = bundle.text(QStringLiteral("CFBundleVersion")).value_or(QString());
    // With no short version and build "7" the version reads "version: 1.0. build number: 7"; with
    // no build it is the short version alone.
    const QString version =
        build.isEmpty() ? shortVersion : QStringLiteral("version: ") + shortVersion + QStringLiteral(". build number: ") + build;
    return QStringLiteral("Varnhold-macOS/") + version + QStringLiteral(" (") + model + QStringLiteral("; ") + system
           + QStringLiteral("; ") + language + QLatin1Char(')');
}
