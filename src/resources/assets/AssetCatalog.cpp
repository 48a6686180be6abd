/*
 * Loads light and dark colours from two JSON tables and flag aliases from a text file once at
 * construction, and resolves images and flags by file existence on each call. Colours come from
 * hash lookups through pick; images and flags are found under the catalog's directory and turned
 * into qrc or file URLs depending on whether that directory is a Qt resource path.
 */
#include "resources/assets/AssetCatalog.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QRegularExpression>

Q_LOGGING_CATEGORY(lcAssets, "varnhold.assets")

AssetCatalog::AssetCatalog(QString directory)
    : m_directory(std::move(directory))
{
    loadFlagAliases();
    m_colors = readColors(QStringLiteral("Colors.json"));
    m_screenColors = readColors(QStringLiteral("ScreenColors.json"));
}

AssetCatalog::ColorTable AssetCatalog::readColors(const QString &file) const
{
    QFile table(m_directory + QStringLiteral("/colors/") + file);
    // A missing table leaves that table empty, so every colour lookup in it gives an invalid
    // colour.
    if (!table.open(QIODevice::ReadOnly)) {
        qCWarning(lcAssets) << "no colour table" << file << "in" << m_directory;
        return {};
    }
    ColorTable read;
    // Invalid JSON yields an empty object, so the table comes back empty without a warning.
    const QJsonObject colors = QJsonDocument::fromJson(table.readAll()).object();
    for (auto it = colors.begin(); it != colors.end(); ++it) {
        const QJsonObject values = it.value().toObject();
        const QColor light = QColor::fromString(values.value(QLatin1String("light")).toString());
        const QColor dark = QColor::fromString(values.value(QLatin1String("dark")).toString());
        // An absent or unparsable light or dark value skips the whole entry.
        if (!light.isValid() || !dark.isValid()) {
            qCWarning(lcAssets) << "colour" << it.key() << "lacks a valid light or dark value";
            continue;
        }
        read.insert(it.key(), {light, dark});
    }
    return read;
}

const AssetCatalog &AssetCatalog::application()
{
    // A function-local static, built once on first call even with concurrent callers.
    static const AssetCatalog catalog(QStringLiteral(":/assets"));
    return catalog;
}

QColor AssetCatalog::pick(const ColorTable &table, const QString &name, Appearance appearance)
{
    const auto found = table.constFind(name);
    if (found == table.cend())
        return {};
    return appearance == Appearance::dark ? found->second : found->first;
}

QStringList AssetCatalog::imageNames() const
{
    QStringList names;
    const QStringList files = QDir(m_directory + QStringLiteral("/images")).entryList({QStringLiteral("*.svg")});
    for (const QString &file : files) {
        // Dark variants are not names of their own: done.svg lists as done, done-dark.svg is
        // skipped.
        if (!file.endsWith(QLatin1String("-dark.svg")))
            names << file.chopped(4);
    }
    return names;
}

bool AssetCatalog::hasImage(const QString &name) const
{
    return QFile::exists(imagePath(name, Appearance::light));
}

QString AssetCatalog::imagePath(const QString &name, Appearance appearance) const
{
    const QString base = m_directory + QStringLiteral("/images/") + name;
    const QString dark = base + QStringLiteral("-dark.svg");
    // A missing dark form falls back to the light file; an image with only a dark file is not
    // found for light.
    if (appearance == Appearance::dark && QFile::exists(dark))
        return dark;
    const QString light = base + QStringLiteral(".svg");
    return QFile::exists(light) ? light : QString();
}

QUrl AssetCatalog::imageUrl(const QString &name, Appearance appearance) const
{
    const QString path = imagePath(name, appearance);
    // Resource paths start with ':', so :/assets/images/done.svg becomes
    // qrc:/assets/images/done.svg.
    if (path.startsWith(u':'))
        return QUrl(QStringLiteral("qrc") + path);
    return path.isEmpty() ? QUrl() : QUrl::fromLocalFile(path);
}

QUrl AssetCatalog::flagUrl(const QString &countryCode) const
{
    static const QRegularExpression code(QStringLiteral("^[A-Za-z]{2,3}$"));
    if (!code.match(countryCode).hasMatch())
        return {};
    // Aliases are keyed upper-case; without one the lower-cased code is the file name, so DE and
    // de both look for de.svg.
    const QString file = m_flagAliases.value(countryCode.toUpper(), countryCode.toLower());
    const QString path = m_directory + QStringLiteral("/flags/") + file + QStringLiteral(".svg");
    if (!QFile::exists(path))
        return {};
    return path.startsWith(u':') ? QUrl(QStringLiteral("qrc") + path) : QUrl::fromLocalFile(path);
}

void AssetCatalog::loadFlagAliases()
{
    QFile file(m_directory + QStringLiteral("/flags/aliases.txt"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return;  // alpha-2 codes alone then
    while (!file.atEnd()) {
        // Text mode keeps the newline on the second field, which trimmed removes: a line "AB cd"
        // gives key AB and file cd; lines without exactly two fields are ignored.
        const QStringList parts = QString::fromLatin1(file.readLine()).split(u' ', Qt::SkipEmptyParts);
        if (parts.size() == 2)
            m_flagAliases.insert(parts[0].trimmed().toUpper(), parts[1].trimmed());
    }
}
