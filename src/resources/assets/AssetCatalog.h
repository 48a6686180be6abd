#pragma once

#include <QColor>
#include <utility>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QUrl>

enum class Appearance { light, dark };

// The application's named colours (light and dark values) and images (with optional dark forms).
class AssetCatalog
{
public:
    // Reads "<directory>/colors/Colors.json" and finds images as "<directory>/images/<name>[-dark].svg".
    explicit AssetCatalog(QString directory);

    // The catalog compiled into the application, found once on first use.
    static const AssetCatalog &application();

    QStringList colorNames() const { return m_colors.keys(); }
    bool hasColor(const QString &name) const { return m_colors.contains(name); }
    // An invalid colour for a name the catalog lacks.
    QColor color(const QString &name, Appearance appearance) const;

    QStringList imageNames() const;
    bool hasImage(const QString &name) const;
    // The image file for the appearance: its dark form where there is one; empty for an unknown name.
    QString imagePath(const QString &name, Appearance appearance) const;
    QUrl imageUrl(const QString &name, Appearance appearance) const;

    // The flag of a country code ("DE", "de", "DEU", and "UK" and "SP" as the data centres write
    // them): found as "<directory>/flags/<alpha-2>.svg"; empty for a code that is not two or three
    // ASCII letters or has no flag.
    QUrl flagUrl(const QString &countryCode) const;

private:
    void loadFlagAliases();

    QString m_directory;
    QHash<QString, std::pair<QColor, QColor>> m_colors;  // light, dark
    QHash<QString, QString> m_flagAliases;  // upper-case code -> file name without ".svg"
};
