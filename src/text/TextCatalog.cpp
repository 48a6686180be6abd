/*
 * Turns a StringSection's bindings into a LocalizableTable source. A preference order picks a
 * localization or none at all. A bare locale leaves the pick to the user's preferences. With no
 * binding, the bundle is used as is.
 */
#include "text/TextCatalog.h"

#include "text/TextBundle.h"

LocalizableTable TextCatalog::StringSection::localizable() const
{
    if (preferredLanguages)
        return localizable(*preferredLanguages);
    if (locale)
        return LocalizableTable(TextSource::inLocalization(*bundle, {}, *locale));
    return LocalizableTable(TextSource::inBundle(*bundle));
}

LocalizableTable TextCatalog::StringSection::localizable(const QStringList &languages) const
{
    const std::optional<QString> match = bundle->matchingLocalization(languages);
    // When nothing matches, the keys themselves become the texts; the development localization is
    // not used here.
    if (!match)
        return LocalizableTable(TextSource::noBundle());
    return LocalizableTable(TextSource::inLocalization(*bundle, *match, locale.value_or(QLocale(*match))));
}

const TextCatalog &R::catalog()
{
    static const TextCatalog catalog(TextBundle::resources());
    return catalog;
}
