#pragma once

#include <QLocale>
#include <QStringList>
#include <optional>

#include "text/LocalizableTable.h"

class TextBundle;

// The root of the text accessors over one bundle.
class TextCatalog
{
public:
    // Texts of the bundle, optionally bound to a preference order or to a locale.
    struct StringSection
    {
        const TextBundle *bundle = nullptr;
        std::optional<QStringList> preferredLanguages;
        std::optional<QLocale> locale;

        LocalizableTable localizable() const;
        LocalizableTable localizable(const QStringList &preferredLanguages) const;
    };

    explicit TextCatalog(const TextBundle &bundle) : m_bundle(&bundle) {}

    StringSection string() const { return {m_bundle, std::nullopt, std::nullopt}; }
    StringSection string(const QLocale &locale) const { return {m_bundle, std::nullopt, locale}; }
    StringSection string(const QStringList &preferredLanguages) const
    {
        return {m_bundle, preferredLanguages, std::nullopt};
    }

private:
    const TextBundle *m_bundle;
};

// The process-wide root: the application's tables, the localization picked by the user's preferences.
struct R
{
    static const TextCatalog &catalog();
    static TextCatalog::StringSection string() { return catalog().string(); }
};
