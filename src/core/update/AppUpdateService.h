#pragma once

#include <QObject>
#include <QString>
#include <chrono>
#include <optional>

#include <qcorotask.h>

class BundleInformation;
class Clock;
class RemoteConfigServiceProtocol;
class UrlOpenerProtocol;
class UserDefaultsStorageProtocol;
class VersionCheckServiceProtocol;

struct UpdateCheckResult
{
    bool updateAvailable = false;
    QString version;                    // empty when there is none
    std::optional<QString> downloadUrl; // the record's "downloadUrl"

    bool operator==(const UpdateCheckResult &) const = default;
};

class AppUpdateServiceProtocol : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    virtual QCoro::Task<UpdateCheckResult> checkForUpdates() = 0;
    // Fetches the configuration again, then opens the download or the store page.
    virtual QCoro::Task<> refreshRemoteConfigAndOpenUpdate() = 0;
    virtual void openUpdate(const std::optional<QString> &downloadUrl) = 0;
};

// Turns the version check into the screens' result and sends the user to the update.
class AppUpdateService final : public AppUpdateServiceProtocol
{
    Q_OBJECT
public:
    // Where the store page lives: https://<host>/app/id<appStoreId>.
    struct Store
    {
        QString host;
        QString appStoreId;

        // "APP_STORE_HOST" and "APP_STORE_ID" of the build's information dictionary.
        static Store from(const BundleInformation &information);
    };

    // The wait between the fetch and the check, so the fetched values are active.
    static constexpr std::chrono::milliseconds refreshSettleDelay{500};

    AppUpdateService(VersionCheckServiceProtocol &versionCheckService, RemoteConfigServiceProtocol &remoteConfigService,
                     UserDefaultsStorageProtocol &userDefaultsService, UrlOpenerProtocol &workspace, Store store,
                     Clock &clock, QObject *parent = nullptr);

    QCoro::Task<UpdateCheckResult> checkForUpdates() override;
    QCoro::Task<> refreshRemoteConfigAndOpenUpdate() override;
    void openUpdate(const std::optional<QString> &downloadUrl) override;

private:
    void openAppStore();
    // Only http and https addresses open; anything else sends the user to the store page.
    void openDownloadURL(const QString &downloadUrl);

    VersionCheckServiceProtocol &m_versionCheckService;
    RemoteConfigServiceProtocol &m_remoteConfigService;
    UserDefaultsStorageProtocol &m_userDefaultsService;
    UrlOpenerProtocol &m_workspace;
    Store m_store;
    Clock &m_clock;
};
