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
#include "core/settings/UserDefaultsKeys.h"

namespace Keys = UserDefaultsKeys;

namespace {
Q_LOGGING_CATEGORY(lcSettings, "varnhold.settings")

void warnWrongKind(const char *key, const QVariant &value)
{
    qCWarning(lcSettings) << "setting" << key << "holds a" << value.typeName() << "value; reading the default";
}

// A non-finite number has no JSON form; QJsonDocument would silently write it as null.
bool hasJsonForm(const QJsonValue &value)
{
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
    if (!data || data->trimmed() == "null")
        return std::nullopt;
    try {
        return decode(*data);
    } catch (const std::exception &error) {
        qCWarning(lcSettings) << "setting" << key << "holds undecodable JSON; reading the default:" << error.what();
        return std::nullopt;
    }
}

template <typename T>
QJsonValue optionalJson(const std::optional<T> &value)
{
    return value ? toJsonValue(*value) : QJsonValue(QJsonValue::Null);
}
} // namespace

UserDefaultsStorage::UserDefaultsStorage(std::unique_ptr<QSettings> userDefaults)
    : m_userDefaults(std::move(userDefaults))
{
}

UserDefaultsStorage::~UserDefaultsStorage() = default;

bool UserDefaultsStorage::isAuthorized() const { return readBool(Keys::isAuthorized); }
void UserDefaultsStorage::setIsAuthorized(bool value) { write(Keys::isAuthorized, value); }

bool UserDefaultsStorage::isAutoConnect() const { return readBool(Keys::isAutoConnect); }
void UserDefaultsStorage::setIsAutoConnect(bool value) { write(Keys::isAutoConnect, value); }

std::optional<QString> UserDefaultsStorage::connectedCity() const { return readText(Keys::connectedCity); }
void UserDefaultsStorage::setConnectedCity(std::optional<QString> value) { writeText(Keys::connectedCity, value); }

std::optional<QString> UserDefaultsStorage::ipAddress() const { return readText(Keys::ipAddress); }
void UserDefaultsStorage::setIpAddress(std::optional<QString> value) { writeText(Keys::ipAddress, value); }

QList<ServerObjectPtr> UserDefaultsStorage::recentConnections() const
{
    return decodeStored(Keys::recentConnections, readData(Keys::recentConnections), [](const QByteArray &data) {
               return JsonReader::listFromBody<ServerObject>(data);
           }).value_or(QList<ServerObjectPtr>());
}

void UserDefaultsStorage::setRecentConnections(QList<ServerObjectPtr> value)
{
    writeJson(Keys::recentConnections, toJsonValue(value));
}

AppearanceOption UserDefaultsStorage::appearance() const
{
    return AppearanceOption::fromRawValue(readInteger(Keys::appearance)).value_or(AppearanceOption::system);
}

void UserDefaultsStorage::setAppearance(AppearanceOption value) { write(Keys::appearance, value.rawValue()); }

bool UserDefaultsStorage::isExcludeLocalNetworks() const { return readBool(Keys::isExcludeLocalNetworks); }
void UserDefaultsStorage::setIsExcludeLocalNetworks(bool value) { write(Keys::isExcludeLocalNetworks, value); }

bool UserDefaultsStorage::isKillSwitchEnabled() const
{
    return readBool(Keys::isKillSwitchEnabled, true);
}

void UserDefaultsStorage::setIsKillSwitchEnabled(bool value) { write(Keys::isKillSwitchEnabled, value); }

bool UserDefaultsStorage::isLocalNetworkVisibility() const { return readBool(Keys::isLocalNetworkVisibility); }
void UserDefaultsStorage::setIsLocalNetworkVisibility(bool value) { write(Keys::isLocalNetworkVisibility, value); }

std::optional<QString> UserDefaultsStorage::pausedServer() const { return readText(Keys::pausedServer); }
void UserDefaultsStorage::setPausedServer(std::optional<QString> value) { writeText(Keys::pausedServer, value); }

std::optional<QDateTime> UserDefaultsStorage::pauseStartTime() const
{
    const QVariant value = stored(Keys::pauseStartTime);
    if (!value.isValid())
        return std::nullopt;
    // Text converts to a date too; only a stored date counts.
    if (value.typeId() != QMetaType::QDateTime) {
        warnWrongKind(Keys::pauseStartTime, value);
        return std::nullopt;
    }
    return value.toDateTime();
}

void UserDefaultsStorage::setPauseStartTime(std::optional<QDateTime> value)
{
    if (value)
        write(Keys::pauseStartTime, *value);
    else
        remove(Keys::pauseStartTime);
}

std::optional<qint64> UserDefaultsStorage::pauseMode() const
{
    const qint64 seconds = readInteger(Keys::pauseMode);
    return seconds > 0 ? std::optional(seconds) : std::nullopt;
}

void UserDefaultsStorage::setPauseMode(std::optional<qint64> value)
{
    if (value)
        write(Keys::pauseMode, *value);
    else
        remove(Keys::pauseMode);
}

std::optional<QString> UserDefaultsStorage::preferredAutoConnectServer() const
{
    return readText(Keys::preferredAutoConnectServer);
}

void UserDefaultsStorage::setPreferredAutoConnectServer(std::optional<QString> value)
{
    writeText(Keys::preferredAutoConnectServer, value);
}

bool UserDefaultsStorage::siriQuickConnectShortcut() const { return readBool(Keys::siriQuickConnectShortcut); }
void UserDefaultsStorage::setSiriQuickConnectShortcut(bool value) { write(Keys::siriQuickConnectShortcut, value); }

bool UserDefaultsStorage::siriDisconnectShortcut() const { return readBool(Keys::siriDisconnectShortcut); }
void UserDefaultsStorage::setSiriDisconnectShortcut(bool value) { write(Keys::siriDisconnectShortcut, value); }

AutoConnectOption UserDefaultsStorage::autoConnect() const
{
    return AutoConnectOption::fromRawValue(readInteger(Keys::autoConnect)).value_or(AutoConnectOption::off);
}

void UserDefaultsStorage::setAutoConnect(AutoConnectOption value) { write(Keys::autoConnect, value.rawValue()); }

std::optional<GatewayModel> UserDefaultsStorage::currentGateway() const
{
    return decodeStored(Keys::currentGateway, readData(Keys::currentGateway), decodeBody<GatewayModel>);
}

void UserDefaultsStorage::setCurrentGateway(std::optional<GatewayModel> value)
{
    writeJson(Keys::currentGateway, optionalJson(value));
}

std::optional<QString> UserDefaultsStorage::originalIPAddress() const { return readText(Keys::originalIPAddress); }
void UserDefaultsStorage::setOriginalIPAddress(std::optional<QString> value)
{
    writeText(Keys::originalIPAddress, value);
}

std::optional<QString> UserDefaultsStorage::defaultIPWithoutVPN() const { return readText(Keys::defaultIPWithoutVPN); }
void UserDefaultsStorage::setDefaultIPWithoutVPN(std::optional<QString> value)
{
    writeText(Keys::defaultIPWithoutVPN, value);
}

bool UserDefaultsStorage::isNotificationsEnabled() const { return readBool(Keys::isNotificationsEnabled); }
void UserDefaultsStorage::setIsNotificationsEnabled(bool value) { write(Keys::isNotificationsEnabled, value); }

std::optional<StoredState> UserDefaultsStorage::storedState() const
{
    return decodeStored(Keys::storedState, readData(Keys::storedState), decodeBody<StoredState>);
}

void UserDefaultsStorage::setStoredState(std::optional<StoredState> value)
{
    writeJson(Keys::storedState, optionalJson(value));
}

bool UserDefaultsStorage::isAnalyticsEnabled() const { return readBool(Keys::isAnalyticsEnabled); }
void UserDefaultsStorage::setIsAnalyticsEnabled(bool value) { write(Keys::isAnalyticsEnabled, value); }

std::optional<QString> UserDefaultsStorage::deviceToken() const { return readText(Keys::deviceToken); }
void UserDefaultsStorage::setDeviceToken(std::optional<QString> value) { writeText(Keys::deviceToken, value); }

QStringList UserDefaultsStorage::favoriteCityCodes() const { return readStrings(Keys::favoriteCityCodes); }
void UserDefaultsStorage::setFavoriteCityCodes(QStringList value) { writeFavorites(Keys::favoriteCityCodes, value); }

QStringList UserDefaultsStorage::favoriteCountryCodes() const { return readStrings(Keys::favoriteCountryCodes); }
void UserDefaultsStorage::setFavoriteCountryCodes(QStringList value)
{
    writeFavorites(Keys::favoriteCountryCodes, value);
}

std::optional<QString> UserDefaultsStorage::referralLink() const { return readText(Keys::referralLink); }
void UserDefaultsStorage::setReferralLink(std::optional<QString> value) { writeText(Keys::referralLink, value); }

std::optional<QString> UserDefaultsStorage::iconPlacement() const { return readText(Keys::iconPlacement); }
void UserDefaultsStorage::setIconPlacement(std::optional<QString> value) { writeText(Keys::iconPlacement, value); }

bool UserDefaultsStorage::autoUpdateAppEnable() const { return readBool(Keys::autoUpdateAppEnable); }
void UserDefaultsStorage::setAutoUpdateAppEnable(bool value) { write(Keys::autoUpdateAppEnable, value); }

QMap<QString, bool> UserDefaultsStorage::trustedNetworksList() const
{
    const QVariant value = stored(Keys::trustedNetworksList);
    if (!value.isValid())
        return {};
    if (value.typeId() != QMetaType::QVariantMap) {
        warnWrongKind(Keys::trustedNetworksList, value);
        return {};
    }
    QMap<QString, bool> networks;
    const QVariantMap stored = value.toMap();
    for (auto it = stored.begin(); it != stored.end(); ++it) {
        if (it->typeId() != QMetaType::Bool) {
            warnWrongKind(Keys::trustedNetworksList, *it);
            return {};
        }
        networks.insert(it.key(), it->toBool());
    }
    return networks;
}

void UserDefaultsStorage::setTrustedNetworksList(QMap<QString, bool> value)
{
    QVariantMap stored;
    for (auto it = value.begin(); it != value.end(); ++it)
        stored.insert(it.key(), *it);
    write(Keys::trustedNetworksList, stored);
}

void UserDefaultsStorage::clearUserData()
{
    setIsAuthorized(false);
    setIsAutoConnect(false);
    remove(Keys::connectedCity);
    remove(Keys::ipAddress);
    remove(Keys::defaultIPWithoutVPN);
    setRecentConnections({});
    setAppearance(AppearanceOption::system);
    setIsExcludeLocalNetworks(false);
    setIsKillSwitchEnabled(true);
    setIsLocalNetworkVisibility(false);
    remove(Keys::pausedServer);
    setPauseStartTime(std::nullopt);
    remove(Keys::pauseMode);
    remove(Keys::preferredAutoConnectServer);
    setSiriQuickConnectShortcut(false);
    setSiriDisconnectShortcut(false);
    setAutoConnect(AutoConnectOption::off);
    setIsNotificationsEnabled(false);
    setFavoriteCityCodes({});
    setFavoriteCountryCodes({});
    remove(Keys::referralLink);
}

QVariant UserDefaultsStorage::stored(const char *key) const
{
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
    if (value.typeId() == QMetaType::QString && (text == u"true" || text == u"false"))
        return text == u"true";
    bool isNumber = false;
    const qint64 number = value.toLongLong(&isNumber);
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
    return value.toStringList();
}

void UserDefaultsStorage::write(const char *key, const QVariant &value)
{
    {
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
    if (!hasJsonForm(value)) {
        qCWarning(lcSettings) << "setting" << key << "not written: the value has no JSON form";
        return;
    }
    QByteArray data;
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
    emit changed(QLatin1String(key));
}

void UserDefaultsStorage::writeFavorites(const char *key, const QStringList &value)
{
    write(key, value);
    emit favoritesDidChangeInStorage();
}
