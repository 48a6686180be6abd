/*
 * Reads the latest-version record from the remote configuration under a fixed key, logs each of
 * its fields, and compares its version with the running one. isUpdateAvailable calls
 * getLatestVersionInfo, so each call reads and logs the record again. Absent optional fields print
 * as "nil".
 */
#include "core/update/VersionCheckService.h"

#include <QLoggingCategory>

#include "core/remoteconfig/RemoteConfigKeys.h"
#include "core/remoteconfig/RemoteConfigService.h"
#include "core/update/VersionComparison.h"

// Log category shared by the version check lines below.
Q_LOGGING_CATEGORY(lcVersionCheck, "varnhold.update")

namespace {
QString orNil(const std::optional<QString> &text)
{
    return text.value_or(QStringLiteral("nil"));
}
} // namespace

VersionCheckService::VersionCheckService(RemoteConfigServiceProtocol &remoteConfigService, QString appVersion,
                                         QObject *parent)
    : VersionCheckServiceProtocol(parent), m_remoteConfigService(remoteConfigService), m_appVersion(std::move(appVersion))
{
}

std::optional<AppVersionInfo> VersionCheckService::getLatestVersionInfo() const
{
    // When getJSON gives no value for the key, the service reports no record.
    const auto info = m_remoteConfigService.getJSON<AppVersionInfo>(RemoteConfigKeys::latestVersionInfo);
    if (!info) {
        qCInfo(lcVersionCheck).noquote() << QStringLiteral("⚠️ [VersionCheck] No version info found in Remote Config");
        return std::nullopt;
    }
    // The size is numeric, so it is converted on its own instead of going through orNil.
    const QString size = info->size ? QString::number(*info->size) : QStringLiteral("nil");
    for (const QString &line : {QStringLiteral("📦 [VersionCheck] Latest version info:"),
                                QStringLiteral("   Version: ") + info->version,
                                QStringLiteral("   Build: ") + orNil(info->build),
                                QStringLiteral("   Size: ") + size + QStringLiteral(" bytes"),
                                QStringLiteral("   Size Formatted: ") + orNil(info->sizeFormatted),
                                QStringLiteral("   Download URL: ") + orNil(info->downloadUrl),
                                QStringLiteral("   Release Date: ") + orNil(info->releaseDate),
                                QStringLiteral("   Release Notes: ") + orNil(info->releaseNotes)})
        qCInfo(lcVersionCheck).noquote() << line;
    return info;
}

bool VersionCheckService::isUpdateAvailable() const
{
    const auto info = getLatestVersionInfo();
    // Running "1.9" against published "1.10" gives true. No record gives false.
    return info && VersionComparison::isVersionLessThan(m_appVersion, info->version);
}
