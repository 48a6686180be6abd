#pragma once

#include <QJsonValue>
#include <QMutex>
#include <QVariant>
#include <memory>

#include "core/settings/UserDefaultsStorageProtocol.h"

class QSettings;

// The settings store over QSettings: nothing cached, every read goes to QSettings; usable from any thread.
class UserDefaultsStorage final : public UserDefaultsStorageProtocol
{
    Q_OBJECT
public:
    explicit UserDefaultsStorage(std::unique_ptr<QSettings> userDefaults);
    ~UserDefaultsStorage() override;

#define SETTING(getter, setter, Kind, key) \
    SettingKind::Kind::Type getter() const override; \
    void setter(SettingKind::Kind::Type value) override;
#include "core/settings/UserDefaultsSettings.def"
#undef SETTING

    void clearUserData() override;

private:
    // How each kind reads and writes, in the implementation.
    template <typename Kind>
    friend struct SettingCodec;

    // The stored value as it is; invalid when the key is missing.
    QVariant stored(const char *key) const;
    // Typed reads: the default when the key is missing, with a diagnostic when it holds another kind.
    bool readBool(const char *key, bool whenAbsent = false) const;
    qint64 readInteger(const char *key) const;
    std::optional<QString> readText(const char *key) const;
    std::optional<QByteArray> readData(const char *key) const;
    QStringList readStrings(const char *key) const;

    void write(const char *key, const QVariant &value);
    void writeText(const char *key, const std::optional<QString> &value);
    // Skips the write (the old value stays) when the value has no JSON form.
    void writeJson(const char *key, const QJsonValue &value);
    void remove(const char *key);
    void writeFavorites(const char *key, const QStringList &value);

    // One QSettings object is not safe across threads; the store may be used from any.
    mutable QMutex m_mutex;
    std::unique_ptr<QSettings> m_userDefaults;
};
