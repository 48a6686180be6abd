/*
 * Implements the settings store over QSettings. Each property's getter and setter is generated
 * from the settings definition file and hands off to a SettingCodec specialised for the property's
 * kind; the codec uses the private typed reads and write or remove. Every read passes through
 * stored() and every write through write() or remove(). Each takes the mutex only around the
 * QSettings call and emits changed(key) after releasing it. Typed reads fall back to a default and
 * log a warning when the stored value has the wrong type, and JSON kinds are serialised compactly.
 */
#include "core/settings/UserDefaultsStorage.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QMutexLocker>
#include <QSettings>
#include <algorithm>
#include <cmath>

#include "core/json/JsonReader.h"
#include "core/json/JsonWriter.h"

namespace {
Q_LOGGING_CATEGORY(lcSettings, "varnhold.settings")

void warnWrongKind(const char *key, const QVariant &value)
{
    // typeName() names the QVariant's actual stored type, for example QString where a date was
    // expected.
    qCWarning(lcSettings) << "setting" << key << "holds a" << value.typeName() << "value; reading the default";
}

// A non-finite number has no JSON form; QJsonDocument would silently write it as null.
bool hasJsonForm(const QJsonValue &value)
{
    // Recurses through arrays and objects: [1, [2, inf]] fails at the inner element, while
    // strings, booleans and null always pass.
    if (value.isDouble())
        return std::isfinite(value.toDouble());
    if (value.isArray()) {
        const QJsonArray array = value.toArray();
        return std::all_of(array.begin(), array.end(), [](const QJsonValue &element) { return hasJsonForm(element); });
    }
    if (value.isObject()) {
        const QJsonObject object = value.toObject();
        return std::all_of(object.begin(), object.end(), [](const QJsonValue &member) { return hasJsonForm(member); });
    }
    return true;
}

// The stored JSON decoded by `decode`; none when absent, "null" or undecodable.
template <typename Decode>
auto decodeStored(const char *key, const std::optional<QByteArray> &data, Decode decode)
    -> std::optional<decltype(decode(QByteArray()))>
{
    // trimmed() lets surrounding whitespace around null count as none too. Any other payload goes
    // to decode, and a std::exception it throws becomes a warning and none.
    if (!data || data->trimmed() == "null")
        return std::nullopt;
    try {
        return decode(*data);
    } catch (const std::exception &error) {
        qCWarning(lcSettings) << "setting" << key << "holds undecodable JSON; reading the default:" << error.what();
        return std::nullopt;
    }
}
} // namespace

// Declared only: every kind gets an explicit specialisation below, so a kind without one fails to
// compile where its getter is generated.
template <typename Kind>
struct SettingCodec;

UserDefaultsStorage::UserDefaultsStorage(std::unique_ptr<QSettings> userDefaults)
    : m_userDefaults(std::move(userDefaults))
{
}

UserDefaultsStorage::~UserDefaultsStorage() = default;

template <>
struct SettingCodec<SettingKind::Flag>
{
    // A missing key reads as false through readBool's default argument.
    static bool read(const UserDefaultsStorage &store, const char *key) { return store.readBool(key); }
    static void write(UserDefaultsStorage &store, const char *key, bool value) { store.write(key, value); }
};

template <>
struct SettingCodec<SettingKind::FlagOn>
{
    // Stored exactly like Flag; only the missing-key default differs, here true.
    static bool read(const UserDefaultsStorage &store, const char *key) { return store.readBool(key, true); }
    static void write(UserDefaultsStorage &store, const char *key, bool value) { store.write(key, value); }
};

template <>
struct SettingCodec<SettingKind::Text>
{
    static std::optional<QString> read(const UserDefaultsStorage &store, const char *key) { return store.readText(key); }
    static void write(UserDefaultsStorage &store, const char *key, const std::optional<QString> &value)
    {
        store.writeText(key, value);
    }
};

template <>
struct SettingCodec<SettingKind::Date>
{
    static std::optional<QDateTime> read(const UserDefaultsStorage &store, const char *key)
    {
        const QVariant value = store.stored(key);
        // A missing key gives none without a warning; only a value of another type is logged.
        if (!value.isValid())
            return std::nullopt;
        // Text converts to a date too; only a stored date counts.
        if (value.typeId() != QMetaType::QDateTime) {
            warnWrongKind(key, value);
            return std::nullopt;
        }
        return value.toDateTime();
    }
    static void write(UserDefaultsStorage &store, const char *key, const std::optional<QDateTime> &value)
    {
        // None removes the key instead of storing an empty date, so a later read sees it as
        // missing.
        if (value)
            store.write(key, *value);
        else
            store.remove(key);
    }
};

template <>
struct SettingCodec<SettingKind::Seconds>
{
    static std::optional<qint64> read(const UserDefaultsStorage &store, const char *key)
    {
        // readInteger gives 0 both for a missing key and for a non-number, so both read as none,
        // as does any stored value of 0 or below, such as -5.
        const qint64 seconds = store.readInteger(key);
        return seconds > 0 ? std::optional(seconds) : std::nullopt;
    }
    static void write(UserDefaultsStorage &store, const char *key, const std::optional<qint64> &value)
    {
        if (value)
            store.write(key, *value);
        else
            store.remove(key);
    }
};

template <typename Option>
struct SettingCodec<SettingKind::Case<Option>>
{
    static Option read(const UserDefaultsStorage &store, const char *key)
    {
        // readInteger yields 0 for a missing or non-numeric value, so such a key reads as the case
        // whose raw value is 0. When fromRawValue recognises no case, as with an unknown integer,
        // the result is the first of allCases().
        return Option::fromRawValue(store.readInteger(key)).value_or(Option::allCases().front());
    }
    static void write(UserDefaultsStorage &store, const char *key, Option value) { store.write(key, value.rawValue()); }
};

template <typename T>
struct SettingCodec<SettingKind::Json<T>>
{
    static std::optional<T> read(const UserDefaultsStorage &store, const char *key)
    {
        // readData accepts bytes or text, and decodeStored turns absent, null and a decoding
        // exception into none.
        return decodeStored(key, store.readData(key), decodeBody<T>);
    }
    static void write(UserDefaultsStorage &store, const char *key, const std::optional<T> &value)
    {
        // None is written as the JSON null, which decodeStored reads back as none; the key itself
        // is kept.
        store.writeJson(key, value ? toJsonValue(*value) : QJsonValue(QJsonValue::Null));
    }
};

template <>
struct SettingCodec<SettingKind::Locations>
{
    static QList<ServerObjectPtr> read(const UserDefaultsStorage &store, const char *key)
    {
        // A single undecodable entry discards the whole list, which then reads as empty.
        return decodeStored(key, store.readData(key), [](const QByteArray &data) {
                   return JsonReader::listFromBody<ServerObject>(data);
               }).value_or(QList<ServerObjectPtr>());
    }
    static void write(UserDefaultsStorage &store, const char *key, const QList<ServerObjectPtr> &value)
    {
        store.writeJson(key, toJsonValue(value));
    }
};

template <>
struct SettingCodec<SettingKind::Favorites>
{
    static QStringList read(const UserDefaultsStorage &store, const char *key) { return store.readStrings(key); }
    static void write(UserDefaultsStorage &store, const char *key, const QStringList &value)
    {
        store.write(key, value);
        // Emitted after write() has already emitted changed(key), so listeners to both see changed
        // first.
        emit store.favoritesDidChangeInStorage();
    }
};

template <>
struct SettingCodec<SettingKind::FlagMap>
{
    static QMap<QString, bool> read(const UserDefaultsStorage &store, const char *key)
    {
        const QVariant value = store.stored(key);
        if (!value.isValid())
            return {};
        if (value.typeId() != QMetaType::QVariantMap) {
            warnWrongKind(key, value);
            return {};
        }
        QMap<QString, bool> flags;
        const QVariantMap stored = value.toMap();
        // One non-boolean member empties the whole result: {a: true, b: "yes"} reads as an empty
        // map, not as {a: true}.
        for (auto it = stored.begin(); it != stored.end(); ++it) {
            if (it->typeId() != QMetaType::Bool) {
                warnWrongKind(key, *it);
                return {};
            }
            flags.insert(it.key(), it->toBool());
        }
        return flags;
    }
    static void write(UserDefaultsStorage &store, const char *key, const QMap<QString, bool> &value)
    {
        // Converted to a QVariantMap, the type the reader checks for.
        QVariantMap stored;
        for (auto it = value.begin(); it != value.end(); ++it)
            stored.insert(it.key(), *it);
        store.write(key, stored);
    }
};

// Expands once per entry of the definition file, giving each getter and setter declared in the
// header; the key is the same string UserDefaultsKeys names.
#define SETTING(getter, setter, Kind, key) \
    SettingKind::Kind::Type UserDefaultsStorage::getter() const \
    { \
        return SettingCodec<SettingKind::Kind>::read(*this, key); \
    } \
    void UserDefaultsStorage::setter(SettingKind::Kind::Type value) \
    { \
        SettingCodec<SettingKind::Kind>::write(*this, key, value); \
    }
#include "core/settings/UserDefaultsSettings.def"
#undef SETTING

// Each setter writes or removes its key and emits changed for it; the two favourites writes also
// emit favoritesDidChangeInStorage. The kill switch is reset to on, not off, and appearance and
// auto-connect are set to explicit cases rather than removed.
void UserDefaultsStorage::clearUserData()
{
    setIsAuthorized(false);
    setIsAutoConnect(false);
    setConnectedCity(std::nullopt);
    setIpAddress(std::nullopt);
    setDefaultIPWithoutVPN(std::nullopt);
    setRecentConnections({});
    setAppearance(AppearanceOption::system);
    setIsExcludeLocalNetworks(false);
    setIsKillSwitchEnabled(true);
    setIsLocalNetworkVisibility(false);
    setPausedServer(std::nullopt);
    setPauseStartTime(std::nullopt);
    setPauseMode(std::nullopt);
    setPreferredAutoConnectServer(std::nullopt);
    setSiriQuickConnectShortcut(false);
    setSiriDisconnectShortcut(false);
    setAutoConnect(AutoConnectOption::off);
    setIsNotificationsEnabled(false);
    setFavoriteCityCodes({});
    setFavoriteCountryCodes({});
    setReferralLink(std::nullopt);
}

QVariant UserDefaultsStorage::stored(const char *key) const
{
    // The lock covers only the QSettings access itself.
    const QMutexLocker lock(&m_mutex);
    return m_userDefaults->value(QLatin1String(key));
}

bool UserDefaultsStorage::readBool(const char *key, bool whenAbsent) const
{
    const QVariant value = stored(key);
    if (!value.isValid())
        return whenAbsent;
    if (value.typeId() == QMetaType::Bool)
        return value.toBool();
    // The INI file gives back text.
    const QString text = value.toString().trimmed().toLower();
    // Case and surrounding spaces are ignored, so " TRUE " reads as true. Other text falls through
    // to the number test, where "1" reads as true and "0" as false.
    if (value.typeId() == QMetaType::QString && (text == u"true" || text == u"false"))
        return text == u"true";
    bool isNumber = false;
    const qint64 number = value.toLongLong(&isNumber);
    // Any non-zero number counts as true, for example 2. A value that is neither a boolean word
    // nor a number warns and reads as false, not as whenAbsent.
    if (isNumber)
        return number != 0;
    warnWrongKind(key, value);
    return false;
}

qint64 UserDefaultsStorage::readInteger(const char *key) const
{
    const QVariant value = stored(key);
    if (!value.isValid())
        return 0;
    bool isNumber = false;
    // toLongLong also converts numeric text, so a stored "42" reads as 42.
    const qint64 number = value.toLongLong(&isNumber);
    if (!isNumber) {
        warnWrongKind(key, value);
        return 0;
    }
    return number;
}

std::optional<QString> UserDefaultsStorage::readText(const char *key) const
{
    const QVariant value = stored(key);
    if (!value.isValid())
        return std::nullopt;
    // Only text counts here; a stored number is not converted to a string.
    if (value.typeId() != QMetaType::QString) {
        warnWrongKind(key, value);
        return std::nullopt;
    }
    return value.toString();
}

std::optional<QByteArray> UserDefaultsStorage::readData(const char *key) const
{
    const QVariant value = stored(key);
    if (!value.isValid())
        return std::nullopt;
    // Text is taken as its UTF-8 bytes: a hand-edited file keeps the JSON as text.
    if (value.typeId() != QMetaType::QByteArray && value.typeId() != QMetaType::QString) {
        warnWrongKind(key, value);
        return std::nullopt;
    }
    // For a QString value, toByteArray gives its UTF-8 encoding.
    return value.toByteArray();
}

QStringList UserDefaultsStorage::readStrings(const char *key) const
{
    const QVariant value = stored(key);
    // The INI file writes an empty list as an invalid value and gives a one-element list back as text.
    if (!value.isValid())
        return {};
    if (value.typeId() != QMetaType::QStringList && value.typeId() != QMetaType::QString) {
        warnWrongKind(key, value);
        return {};
    }
    // A single stored string comes back as a one-element list.
    return value.toStringList();
}

void UserDefaultsStorage::write(const char *key, const QVariant &value)
{
    {
        // The signal is emitted after the lock is released; otherwise a handler that reads the
        // store would block on the non-recursive mutex its own thread still holds.
        const QMutexLocker lock(&m_mutex);
        m_userDefaults->setValue(QLatin1String(key), value);
    }
    emit changed(QLatin1String(key));
}

void UserDefaultsStorage::writeText(const char *key, const std::optional<QString> &value)
{
    if (value)
        write(key, *value);
    else
        remove(key);
}

void UserDefaultsStorage::writeJson(const char *key, const QJsonValue &value)
{
    // The old value stays as it is, and no changed signal is emitted.
    if (!hasJsonForm(value)) {
        qCWarning(lcSettings) << "setting" << key << "not written: the value has no JSON form";
        return;
    }
    QByteArray data;
    // Null has no QJsonDocument form, so the literal text is written instead.
    if (value.isNull())
        data = QByteArrayLiteral("null");
    else if (value.isArray())
        data = QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact);
    else
        data = QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact);
    write(key, data);
}

void UserDefaultsStorage::remove(const char *key)
{
    {
        const QMutexLocker lock(&m_mutex);
        m_userDefaults->remove(QLatin1String(key));
    }
    // A removal also emits changed, so listeners can tell it from a write only by reading the key.
    emit changed(QLatin1String(key));
}

void UserDefaultsStorage::writeFavorites(const char *key, const QStringList &value)
{
    write(key, value);
    emit favoritesDidChangeInStorage();
}
