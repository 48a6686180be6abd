#pragma once

#include <QDateTime>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>
#include <optional>

#include "core/model/GatewayRecords.h"
#include "core/model/Options.h"
#include "core/model/ServerObject.h"
#include "core/settings/StoredState.h"

// The user's settings and the small state kept between launches, one key per property.
// Reads never fail: a missing key or a value of the wrong kind reads as the property's default.
class UserDefaultsStorageProtocol : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    ~UserDefaultsStorageProtocol() override = default;

    virtual bool isAuthorized() const = 0;
    virtual void setIsAuthorized(bool value) = 0;
    virtual bool isAutoConnect() const = 0;
    virtual void setIsAutoConnect(bool value) = 0;
    virtual std::optional<QString> connectedCity() const = 0;
    virtual void setConnectedCity(std::optional<QString> value) = 0;
    virtual std::optional<QString> ipAddress() const = 0;
    virtual void setIpAddress(std::optional<QString> value) = 0;
    // Newest first.
    virtual QList<ServerObjectPtr> recentConnections() const = 0;
    virtual void setRecentConnections(QList<ServerObjectPtr> value) = 0;
    virtual AppearanceOption appearance() const = 0;
    virtual void setAppearance(AppearanceOption value) = 0;
    virtual bool isExcludeLocalNetworks() const = 0;
    virtual void setIsExcludeLocalNetworks(bool value) = 0;
    // On until someone turns it off.
    virtual bool isKillSwitchEnabled() const = 0;
    virtual void setIsKillSwitchEnabled(bool value) = 0;
    virtual bool isLocalNetworkVisibility() const = 0;
    virtual void setIsLocalNetworkVisibility(bool value) = 0;
    virtual std::optional<QString> pausedServer() const = 0;
    virtual void setPausedServer(std::optional<QString> value) = 0;
    virtual std::optional<QDateTime> pauseStartTime() const = 0;
    virtual void setPauseStartTime(std::optional<QDateTime> value) = 0;
    // Seconds; a stored value of 0 or less reads as none.
    virtual std::optional<qint64> pauseMode() const = 0;
    virtual void setPauseMode(std::optional<qint64> value) = 0;
    virtual std::optional<QString> preferredAutoConnectServer() const = 0;
    virtual void setPreferredAutoConnectServer(std::optional<QString> value) = 0;
    virtual bool siriQuickConnectShortcut() const = 0;
    virtual void setSiriQuickConnectShortcut(bool value) = 0;
    virtual bool siriDisconnectShortcut() const = 0;
    virtual void setSiriDisconnectShortcut(bool value) = 0;
    virtual AutoConnectOption autoConnect() const = 0;
    virtual void setAutoConnect(AutoConnectOption value) = 0;
    virtual std::optional<GatewayModel> currentGateway() const = 0;
    virtual void setCurrentGateway(std::optional<GatewayModel> value) = 0;
    virtual std::optional<QString> originalIPAddress() const = 0;
    virtual void setOriginalIPAddress(std::optional<QString> value) = 0;
    virtual std::optional<QString> defaultIPWithoutVPN() const = 0;
    virtual void setDefaultIPWithoutVPN(std::optional<QString> value) = 0;
    virtual bool isNotificationsEnabled() const = 0;
    virtual void setIsNotificationsEnabled(bool value) = 0;
    virtual std::optional<StoredState> storedState() const = 0;
    virtual void setStoredState(std::optional<StoredState> value) = 0;
    virtual bool isAnalyticsEnabled() const = 0;
    virtual void setIsAnalyticsEnabled(bool value) = 0;
    virtual std::optional<QString> deviceToken() const = 0;
    virtual void setDeviceToken(std::optional<QString> value) = 0;
    // Every write signals favoritesDidChangeInStorage, also when the list is unchanged.
    virtual QStringList favoriteCityCodes() const = 0;
    virtual void setFavoriteCityCodes(QStringList value) = 0;
    virtual QStringList favoriteCountryCodes() const = 0;
    virtual void setFavoriteCountryCodes(QStringList value) = 0;
    virtual std::optional<QString> referralLink() const = 0;
    virtual void setReferralLink(std::optional<QString> value) = 0;
    virtual std::optional<QString> iconPlacement() const = 0;
    virtual void setIconPlacement(std::optional<QString> value) = 0;
    virtual bool autoUpdateAppEnable() const = 0;
    virtual void setAutoUpdateAppEnable(bool value) = 0;
    // Empty when any stored value is not a boolean.
    virtual QMap<QString, bool> trustedNetworksList() const = 0;
    virtual void setTrustedNetworksList(QMap<QString, bool> value) = 0;

    // The signed-out reset: most keys back to their signed-out values; the gateway, the original IP
    // address, the account-state snapshot, the analytics consent, the device token, the icon
    // placement, the auto-update flag and the trusted networks stay.
    virtual void clearUserData() = 0;

signals:
    // After every write of either favourites list, synchronously.
    void favoritesDidChangeInStorage();
    // After every write or removal of `key` (one of UserDefaultsKeys), synchronously.
    void changed(const QString &key);
};
