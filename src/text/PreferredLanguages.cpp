/*
 * Keeps the process-wide language order under one mutex. It is filled lazily from the system's UI
 * languages on the first read, and setLanguages replaces it.
 */
#include "text/PreferredLanguages.h"

#include <QLocale>
#include <QMutex>
#include <optional>

namespace {
QMutex languagesMutex;
std::optional<QStringList> current;  // the system's order until someone sets one
} // namespace

PreferredLanguages::PreferredLanguages() = default;

PreferredLanguages &PreferredLanguages::instance()
{
    static PreferredLanguages preferences;
    return preferences;
}

QStringList PreferredLanguages::languages() const
{
    QMutexLocker lock(&languagesMutex);
    if (!current)
        current = QLocale::system().uiLanguages();
    return *current;
}

void PreferredLanguages::setLanguages(const QStringList &languages)
{
    {
        QMutexLocker lock(&languagesMutex);
        if (current == languages)
            return;
        current = languages;
    }
    // Emitted after the lock is released, so a slot on this thread that calls languages() cannot
    // deadlock on the non-recursive mutex. Setting an unchanged order emits nothing.
    emit languagesChanged();
}
