/*
 * Stores the language choice as "ar" or "en" in a QSettings store opened afresh on every read and
 * write, and maps each language to its locale, layout direction and transition edges; the settings
 * file name is global state guarded by a mutex.
 */
#include "text/LocalizationManager.h"

#include <QMutex>
#include <QSettings>
#include <memory>

namespace {
QMutex fileMutex;
QString fileName;

std::unique_ptr<QSettings> openSettings()
{
    const QString file = LocalizationManager::settingsFile();
    // An empty name opens QSettings with its default constructor, the application's usual
    // location; any other name opens that file in INI format.
    return file.isEmpty() ? std::make_unique<QSettings>() : std::make_unique<QSettings>(file, QSettings::IniFormat);
}
} // namespace

std::optional<LocalizationManager::Language> LocalizationManager::Language::fromRawValue(const QString &rawValue)
{
    if (rawValue == QLatin1String("ar"))
        return arabic;
    if (rawValue == QLatin1String("en"))
        return english;
    return std::nullopt;
}

QString LocalizationManager::Language::rawValue() const
{
    return m_value == arabic ? QStringLiteral("ar") : QStringLiteral("en");
}

QLocale LocalizationManager::Language::currentLocale() const
{
    return QLocale(m_value == arabic ? QStringLiteral("ar_SA") : QStringLiteral("en"));
}

QLocale LocalizationManager::Language::dateFormatterCurrentLocale() const
{
    return QLocale(m_value == arabic ? QStringLiteral("ar_DZ") : QStringLiteral("en"));
}

Qt::LayoutDirection LocalizationManager::Language::layoutDirection() const
{
    return m_value == arabic ? Qt::RightToLeft : Qt::LeftToRight;
}

Qt::LayoutDirection LocalizationManager::Language::layoutDirectionMirrored() const
{
    return layoutDirection() == Qt::RightToLeft ? Qt::LeftToRight : Qt::RightToLeft;
}

LocalizationManager::Edge LocalizationManager::Language::profileTransitionEdge() const
{
    // The two edges mirror each other: arabic gives trailing for profile and leading for home,
    // english the reverse.
    return m_value == arabic ? Edge::trailing : Edge::leading;
}

LocalizationManager::Edge LocalizationManager::Language::homeTransitionEdge() const
{
    return m_value == arabic ? Edge::leading : Edge::trailing;
}

void LocalizationManager::setLanguage(Language language)
{
    auto settings = openSettings();
    settings->setValue(Constants::storageKey, language.rawValue());
    // sync writes at once, so a getStoredLanguage that opens its own store right after reads the
    // new value.
    settings->sync();
}

LocalizationManager::Language LocalizationManager::getStoredLanguage()
{
    const QString stored = openSettings()->value(Constants::storageKey, QStringLiteral("en")).toString();
    // Any stored text other than "ar", a stored "AR" included, gives english, while fromRawValue
    // rejects such text.
    return stored == QLatin1String("ar") ? Language::arabic : Language::english;
}

void LocalizationManager::setSettingsFile(const QString &file)
{
    QMutexLocker lock(&fileMutex);
    fileName = file;
}

QString LocalizationManager::settingsFile()
{
    QMutexLocker lock(&fileMutex);
    return fileName;
}
