#pragma once

#include <QLocale>
#include <QString>
#include <optional>

// The application's own language choice, kept in the settings file under "languageCode".
// Writing it announces nothing; the language-aware text lookup reads it at every lookup.
class LocalizationManager
{
public:
    struct Constants
    {
        static inline const QString storageKey = QStringLiteral("languageCode");
    };

    // A screen edge that follows the reading direction.
    enum class Edge { top, leading, bottom, trailing };

    class Language
    {
    public:
        enum Value { arabic, english };

        constexpr Language(Value value) : m_value(value) {}
        constexpr operator Value() const { return m_value; }

        // "ar" or "en" exactly; anything else (upper case, a region, empty) gives nothing.
        static std::optional<Language> fromRawValue(const QString &rawValue);
        QString rawValue() const;
        QLocale currentLocale() const;
        QLocale dateFormatterCurrentLocale() const;
        Qt::LayoutDirection layoutDirection() const;
        Qt::LayoutDirection layoutDirectionMirrored() const;
        Edge profileTransitionEdge() const;
        Edge homeTransitionEdge() const;

    private:
        Value m_value;
    };

    LocalizationManager() = delete;

    static void setLanguage(Language language);
    // English unless "ar" is stored; reads the file again on every call.
    static Language getStoredLanguage();

    // The settings file the choice lives in (the settings store's own file); empty means the
    // application's default settings location.
    static void setSettingsFile(const QString &fileName);
    static QString settingsFile();
};
