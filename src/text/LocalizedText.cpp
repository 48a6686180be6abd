/*
 * Two lookups over a bundle: resolve uses the localization chosen from the user's preferred
 * languages and formats in a given or source locale, while getLocalizedString prefers the language
 * stored by LocalizationManager and resolveStored formats its result in the C locale. Both end in
 * formatText, which replaces placeholders in a single left-to-right scan.
 */
#include "text/LocalizedText.h"

#include "text/LocalizationManager.h"
#include "text/PreferredLanguages.h"
#include "text/TextBundle.h"

namespace {
QString argumentText(const TextArgument &argument, const QLocale &locale)
{
    if (const auto *text = std::get_if<QString>(&argument))
        return *text;
    // an integer placeholder prints its digits ungrouped, as "86400", in every locale
    QLocale ungrouped = locale;
    ungrouped.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator);
    return ungrouped.toString(std::get<qint64>(argument));
}

// The localization a source resolves in when it names none itself.
QString chosenLocalization(const TextSource &source)
{
    if (!source.localization.isEmpty())
        return source.localization;
    return source.bundle->preferredLocalization(PreferredLanguages::instance().languages());
}
} // namespace

QString formatText(const QString &format, const QList<TextArgument> &arguments, const QLocale &locale)
{
    QString result;
    result.reserve(format.size());
    for (qsizetype i = 0; i < format.size(); ++i) {
        // next is a null QChar at the end, so a trailing "%" is copied as it is.
        const QChar next = i + 1 < format.size() ? format[i + 1] : QChar();
        if (format[i] == u'%' && next == u'%') {
            result += u'%';
            ++i;
        } else if (format[i] == u'%' && next >= u'1' && next <= u'9' && next.digitValue() <= arguments.size()) {
            result += argumentText(arguments[next.digitValue() - 1], locale);
            ++i;
        } else {
            result += format[i];
        }
    }
    return result;
}

QString getLocalizedString(const TextSource &sourceBundle, const QString &key, const QString &tableName,
                           const char *comment)
{
    Q_UNUSED(comment)  // for translators only
    TextSource source = sourceBundle;
    // A source of kind none is replaced by the application's resource bundle, while resolve
    // returns the bare key for such a source.
    if (source.kind == TextSource::Kind::none)
        source = TextSource::inBundle(TextBundle::resources());
    const QString stored = LocalizationManager::getStoredLanguage().rawValue();
    // The stored language wins only when the bundle has a table for it; otherwise the source's own
    // or preferred localization is used.
    const QString localization = source.bundle->hasLocalization(stored) ? stored : chosenLocalization(source);
    return source.bundle->text(localization, tableName, key).value_or(key);
}

QString TextResource::resolve(const QList<TextArgument> &arguments, const std::optional<QLocale> &locale) const
{
    const QString name = QString::fromUtf8(key);
    if (source.kind == TextSource::Kind::none)
        return name;
    const std::optional<QString> found = source.bundle->text(chosenLocalization(source), tableName, name);
    // A missing key falls back to the development value where there is one, else to the key.
    const bool useDevelopmentValue = !found && source.kind == TextSource::Kind::bundle && developmentValue
                                     && !developmentValue->isEmpty();
    const QString format = found ? *found : useDevelopmentValue ? *developmentValue : name;
    const QLocale formatLocale = locale ? *locale
                                 : source.kind == TextSource::Kind::bundleWithLocale ? source.locale
                                                                                      : QLocale();
    return formatText(format, arguments, formatLocale);
}

QString TextResource::resolveStored(const QList<TextArgument> &arguments) const
{
    const QString found = getLocalizedString(source, QString::fromUtf8(key), tableName, comment);
    // The C locale is passed, so integer arguments print ASCII digits whatever the language.
    return formatText(found, arguments, QLocale::c());
}
