/*
 * Looks up localized texts in per-language tables. A preference order is reduced to bare language
 * codes to pick a table, falling back to the development localization. A lookup answers nothing
 * for any other table name, a missing localization or a missing key.
 */
#include "text/TextBundle.h"

TextBundle::TextBundle(QString developmentLocalization, QHash<QString, QHash<QString, QString>> tables)
    : m_developmentLocalization(std::move(developmentLocalization))
    , m_tables(std::move(tables))
{
}

std::optional<QString> TextBundle::matchingLocalization(const QStringList &preferredLanguages) const
{
    for (const QString &preferred : preferredLanguages) {
        // Keeps only the part before the first '-' or '_' and lowercases it, so "pt_BR" and
        // "PT-br" both look for the table "pt".
        const QString language = preferred.section(u'-', 0, 0).section(u'_', 0, 0).toLower();
        if (m_tables.contains(language))
            return language;
    }
    return std::nullopt;
}

QString TextBundle::preferredLocalization(const QStringList &preferredLanguages) const
{
    return matchingLocalization(preferredLanguages).value_or(m_developmentLocalization);
}

std::optional<QString> TextBundle::text(const QString &localization, const QString &table, const QString &key) const
{
    if (table != tableName)
        return std::nullopt;
    const auto texts = m_tables.constFind(localization);
    if (texts == m_tables.cend())
        return std::nullopt;
    const auto found = texts->constFind(key);
    if (found == texts->cend())
        return std::nullopt;
    return *found;
}
