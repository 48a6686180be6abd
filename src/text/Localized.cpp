/*
 * Answers text lookups either through an injected function or from the resource tables, where the
 * key and its arguments become a runtime resource resolved on the screens' path.
 */
#include "text/Localized.h"

#include "text/LocalizedText.h"
#include "text/TextBundle.h"

namespace {
// A resource whose key and arguments are known only at run time, on the screens' path.
struct RuntimeText : TextResource
{
    using TextResource::TextResource;
    QString text(const QList<TextArgument> &arguments) const { return resolve(arguments, std::nullopt); }
};

QString tableText(const QString &key, const QVariantList &arguments)
{
    QList<TextArgument> values;
    for (const QVariant &argument : arguments) {
        // Only a QString stays text; anything else is converted to an integer, so a bool argument,
        // for one, prints as 0 or 1.
        if (argument.typeId() == QMetaType::QString)
            values << argument.toString();
        else
            values << TextArgument(argument.toLongLong());
    }
    // RuntimeText keeps the key as a char pointer, so these UTF-8 bytes must live until text
    // returns.
    const QByteArray name = key.toUtf8();
    return RuntimeText(name.constData(), TextSource::inBundle(TextBundle::resources())).text(values);
}

LocalizedLookup &injectedLookup()
{
    static LocalizedLookup lookup;
    return lookup;
}
} // namespace

void setLocalizedLookup(LocalizedLookup lookup)
{
    injectedLookup() = std::move(lookup);
}

QString localizedString(const QString &key)
{
    if (injectedLookup())
        return injectedLookup()(key, {});
    return tableText(key, {});
}

QString localizedString(const QString &key, const QVariantList &arguments)
{
    if (injectedLookup())
        return injectedLookup()(key, arguments);
    return tableText(key, arguments);
}
