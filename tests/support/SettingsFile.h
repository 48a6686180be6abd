#pragma once

#include <QSettings>
#include <QTemporaryDir>
#include <memory>

#include "core/settings/UserDefaultsStorage.h"

// The real settings store over an INI file of the test's own.
class SettingsFile
{
public:
    QString path() const { return m_dir.filePath(QStringLiteral("settings.ini")); }

    // Built at first use, so values written raw before it are read from the file.
    UserDefaultsStorage &store()
    {
        if (!m_store)
            m_store = std::make_unique<UserDefaultsStorage>(std::make_unique<QSettings>(path(), QSettings::IniFormat));
        return *m_store;
    }
    // Drops the store, so the next use parses the file afresh.
    void reopen() { m_store.reset(); }

    QVariant readRaw(const QString &key) const { return QSettings(path(), QSettings::IniFormat).value(key); }
    // A value the typed store would never write (an integer out of range, say).
    void writeRaw(const QString &key, const QVariant &value) const
    {
        QSettings(path(), QSettings::IniFormat).setValue(key, value);
    }

private:
    QTemporaryDir m_dir;
    std::unique_ptr<UserDefaultsStorage> m_store;
};
