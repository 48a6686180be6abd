/*
 * Turns the version check into an UpdateCheckResult and sends the user to a direct download or to
 * the store web page. checkForUpdates consults the auto-update setting and the version check
 * service. refreshRemoteConfigAndOpenUpdate fetches the remote configuration, waits
 * refreshSettleDelay, checks again and picks a destination. openUpdate makes the same choice from
 * an address the caller already holds. Direct links are used only in the direct distribution build
 * and only for valid http or https addresses; every other path ends in openAppStore.
 */
#include "core/update/AppUpdateService.h"

#include <QPointer>
#include <QUrl>

#include "foundation/clock/Clock.h"
#include "core/links/BundleInformation.h"
#include "core/model/SystemTypes.h"
#include "core/remoteconfig/RemoteConfigService.h"
#include "core/settings/UserDefaultsStorageProtocol.h"
#include "core/update/VersionCheckService.h"
#include "platform/urlopener/UrlOpenerProtocol.h"

AppUpdateService::Store AppUpdateService::Store::from(const BundleInformation &information)
{
    // Missing keys become empty strings, and an empty host makes openAppStore open nothing.
    return {information.text(QStringLiteral("APP_STORE_HOST")).value_or(QString()),
            information.text(QStringLiteral("APP_STORE_ID")).value_or(QString())};
}

AppUpdateService::AppUpdateService(VersionCheckServiceProtocol &versionCheckService,
                                   RemoteConfigServiceProtocol &remoteConfigService,
                                   UserDefaultsStorageProtocol &userDefaultsService, UrlOpenerProtocol &workspace, Store store,
                                   Clock &clock, QObject *parent)
    : AppUpdateServiceProtocol(parent)
    , m_versionCheckService(versionCheckService)
    , m_remoteConfigService(remoteConfigService)
    , m_userDefaultsService(userDefaultsService)
    , m_workspace(workspace)
    , m_store(std::move(store))
    , m_clock(clock)
{
}

QCoro::Task<UpdateCheckResult> AppUpdateService::checkForUpdates()
{
    // With auto-update switched off, no update is reported even when one is published.
    if (!m_userDefaultsService.autoUpdateAppEnable() || !m_versionCheckService.isUpdateAvailable())
        co_return UpdateCheckResult{};
    // The record is read again here, so it is logged twice per check.
    const auto info = m_versionCheckService.getLatestVersionInfo();
    if (!info)
        co_return UpdateCheckResult{};
    co_return UpdateCheckResult{true, info->version, info->downloadUrl};
}

QCoro::Task<> AppUpdateService::refreshRemoteConfigAndOpenUpdate()
{
    QPointer self(this);
    // The failure is kept in a flag because co_await is not allowed inside a catch handler.
    bool fetched = true;
    try {
        co_await m_remoteConfigService.fetchAndActivate();
    } catch (const std::exception &) {
        fetched = false;
    }
    if (!self)
        co_return;
    if (!fetched) {
        // When the fetch fails, the check is skipped and the store page opens.
        openAppStore();
        co_return;
    }
    // Waits 500 ms so the fetched values are active before the check, then tests self again.
    co_await m_clock.sleep(refreshSettleDelay, this);
    if (!self)
        co_return;
    const UpdateCheckResult result = co_await checkForUpdates();
    // In the direct build with an update available, an empty downloadUrl opens the store page and
    // an https address goes to openDownloadURL. Every other build or result opens the store page.
    if (result.updateAvailable && result.downloadUrl && AppDistributionType::current() == AppDistributionType::direct) {
        if (result.downloadUrl->isEmpty())
            openAppStore();
        else
            openDownloadURL(*result.downloadUrl);
        co_return;
    }
    openAppStore();
}

void AppUpdateService::openUpdate(const std::optional<QString> &downloadUrl)
{
    // This is the same rule as the refresh path, without requiring an update to be available.
    if (AppDistributionType::current() == AppDistributionType::direct && downloadUrl && !downloadUrl->isEmpty())
        openDownloadURL(*downloadUrl);
    else
        openAppStore();
}

void AppUpdateService::openDownloadURL(const QString &downloadUrl)
{
    // StrictMode makes malformed text invalid instead of silently corrected. An ftp address parses
    // but fails the scheme test, and an address with no host fails the host test; both open the
    // store page.
    const QUrl url(downloadUrl, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != u"http" && scheme != u"https")) {
        openAppStore();
        return;
    }
    m_workspace.openUrl(url);
}

// The desktop has no handler for the store application's own link: the web page it is.
void AppUpdateService::openAppStore()
{
    QUrl url;
    url.setScheme(QStringLiteral("https"));
    // An id of "123" gives the path "/app/id123". A host that StrictMode rejects leaves the URL
    // invalid or hostless, and then nothing opens.
    url.setHost(m_store.host, QUrl::StrictMode);
    url.setPath(QStringLiteral("/app/id") + m_store.appStoreId);
    if (url.isValid() && !url.host().isEmpty())
        m_workspace.openUrl(url);
}
