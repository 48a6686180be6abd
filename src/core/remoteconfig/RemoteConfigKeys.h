#pragma once

#include <QString>

// Key names as the service operator publishes them.
namespace RemoteConfigKeys {
inline const QString forceUpdateVersion = QStringLiteral("macos_force_update_version");
inline const QString latestVersionInfo = QStringLiteral("macos_latest_version_info");
} // namespace RemoteConfigKeys
