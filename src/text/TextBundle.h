#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>

// The localizations of the "Localizable" table: one table of texts per language code.
class TextBundle
{
public:
    static inline const QString tableName = QStringLiteral("Localizable");

    TextBundle(QString developmentLocalization, QHash<QString, QHash<QString, QString>> tables);

    // The bundle compiled from the application's tables, made once on first use.
    static const TextBundle &resources();

    QString developmentLocalization() const { return m_developmentLocalization; }
    bool hasLocalization(const QString &code) const { return m_tables.contains(code); }

    // The first localization named by the preference order ("ar-EG" matches "ar"), or nothing.
    std::optional<QString> matchingLocalization(const QStringList &preferredLanguages) const;
    // As the platform picks: the matching localization, else the development one.
    QString preferredLocalization(const QStringList &preferredLanguages) const;

    // The text of `key` in one table of one localization, or nothing when it has none.
    std::optional<QString> text(const QString &localization, const QString &table, const QString &key) const;

private:
    QString m_developmentLocalization;
    QHash<QString, QHash<QString, QString>> m_tables;
};
