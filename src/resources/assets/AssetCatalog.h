#pragma once

#include <QColor>
#include <utility>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QUrl>

enum class Appearance { light, dark };

// The application's named colours (light and dark values) and images (with optional dark forms),
// and the screens' own fixed colours beside them.
class AssetCatalog
{
public:
    // Reads "<directory>/colors/Colors.json" and "<directory>/colors/ScreenColors.json" and finds
    // images as "<directory>/images/<name>[-dark].svg".
    explicit AssetCatalog(QString directory);

    // The catalog compiled into the application, found once on first use.
    static const AssetCatalog &application();

    QStringList colorNames() const { return m_colors.keys(); }
    bool hasColor(const QString &name) const { return m_colors.contains(name); }
    // An invalid colour for a name the catalog lacks.
    QColor color(const QString &name, Appearance appearance) const { return pick(m_colors, name, appearance); }

    // The colours the screens fix themselves (the desktop's own and the screens' tints), apart
    // from the named colours above; an invalid colour for a name the table lacks.
    QStringList screenColorNames() const { return m_screenColors.keys(); }
    QColor screenColor(const QString &name, Appearance appearance) const
    {
        return pick(m_screenColors, name, appearance);
    }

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
    using ColorTable = QHash<QString, std::pair<QColor, QColor>>;  // light, dark

    void loadFlagAliases();
    ColorTable readColors(const QString &file) const;
    static QColor pick(const ColorTable &table, const QString &name, Appearance appearance);

    QString m_directory;
    ColorTable m_colors;
    ColorTable m_screenColors;
    QHash<QString, QString> m_flagAliases;  // upper-case code -> file name without ".svg"
};
