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

    bool isAuthorized() const override;
    void setIsAuthorized(bool value) override;
    bool isAutoConnect() const override;
    void setIsAutoConnect(bool value) override;
    std::optional<QString> connectedCity() const override;
    void setConnectedCity(std::optional<QString> value) override;
    std::optional<QString> ipAddress() const override;
    void setIpAddress(std::optional<QString> value) override;
    QList<ServerObjectPtr> recentConnections() const override;
    void setRecentConnections(QList<ServerObjectPtr> value) override;
    AppearanceOption appearance() const override;
    void setAppearance(AppearanceOption value) override;
    bool isExcludeLocalNetworks() const override;
    void setIsExcludeLocalNetworks(bool value) override;
    bool isKillSwitchEnabled() const override;
    void setIsKillSwitchEnabled(bool value) override;
    bool isLocalNetworkVisibility() const override;
    void setIsLocalNetworkVisibility(bool value) override;
    std::optional<QString> pausedServer() const override;
    void setPausedServer(std::optional<QString> value) override;
    std::optional<QDateTime> pauseStartTime() const override;
    void setPauseStartTime(std::optional<QDateTime> value) override;
    std::optional<qint64> pauseMode() const override;
    void setPauseMode(std::optional<qint64> value) override;
    std::optional<QString> preferredAutoConnectServer() const override;
    void setPreferredAutoConnectServer(std::optional<QString> value) override;
    bool siriQuickConnectShortcut() const override;
    void setSiriQuickConnectShortcut(bool value) override;
    bool siriDisconnectShortcut() const override;
    void setSiriDisconnectShortcut(bool value) override;
    AutoConnectOption autoConnect() const override;
    void setAutoConnect(AutoConnectOption value) override;
    std::optional<GatewayModel> currentGateway() const override;
    void setCurrentGateway(std::optional<GatewayModel> value) override;
    std::optional<QString> originalIPAddress() const override;
    void setOriginalIPAddress(std::optional<QString> value) override;
    std::optional<QString> defaultIPWithoutVPN() const override;
    void setDefaultIPWithoutVPN(std::optional<QString> value) override;
    bool isNotificationsEnabled() const override;
    void setIsNotificationsEnabled(bool value) override;
    std::optional<StoredState> storedState() const override;
    void setStoredState(std::optional<StoredState> value) override;
    bool isAnalyticsEnabled() const override;
    void setIsAnalyticsEnabled(bool value) override;
    std::optional<QString> deviceToken() const override;
    void setDeviceToken(std::optional<QString> value) override;
    QStringList favoriteCityCodes() const override;
    void setFavoriteCityCodes(QStringList value) override;
    QStringList favoriteCountryCodes() const override;
    void setFavoriteCountryCodes(QStringList value) override;
    std::optional<QString> referralLink() const override;
    void setReferralLink(std::optional<QString> value) override;
    std::optional<QString> iconPlacement() const override;
    void setIconPlacement(std::optional<QString> value) override;
    bool autoUpdateAppEnable() const override;
    void setAutoUpdateAppEnable(bool value) override;
    QMap<QString, bool> trustedNetworksList() const override;
    void setTrustedNetworksList(QMap<QString, bool> value) override;

    void clearUserData() override;

private:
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
