#pragma once

#include <QString>
#include <QVariantMap>
#include <optional>

// The text the map screen shows for a "VPNConnectionRequestDebug" notification: none unless its
// user info holds "url" and "method" as texts and "body" as a map.
std::optional<QString> diagnosticRequestText(const QVariantMap &userInfo);
