#pragma once

#include <QLocale>
#include <QString>

class TextBundle;

// Where a text resource is resolved.
struct TextSource
{
    enum class Kind {
        bundle,            // in the bundle; the user's preferences pick the localization
        bundleWithLocale,  // in a localization already chosen for a language, formatted with its locale
        none,              // no localization could be chosen; the key is the text
    };

    Kind kind = Kind::none;
    const TextBundle *bundle = nullptr;
    QString localization;  // bundleWithLocale: the chosen one; empty lets the preferences choose
    QLocale locale;

    static TextSource inBundle(const TextBundle &bundle) { return {Kind::bundle, &bundle, {}, {}}; }
    static TextSource inLocalization(const TextBundle &bundle, QString localization, QLocale locale)
    {
        return {Kind::bundleWithLocale, &bundle, std::move(localization), std::move(locale)};
    }
    static TextSource noBundle() { return {}; }
};
