/*
 * Routes each lookup of a "Localizable" key through one process-wide function set by
 * setLocalizedLookup; while that function is unset, both overloads return the key unchanged.
 */
#include "text/Localized.h"

namespace {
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
    return key;
}

QString localizedString(const QString &key, const QVariantList &arguments)
{
    if (injectedLookup())
        return injectedLookup()(key, arguments);
    return key;
}
