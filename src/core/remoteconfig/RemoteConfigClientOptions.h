#pragma once

#include <QString>

#include "platform/hosted/HostedRemoteConfig.h"

class BundleInformation;

// The remote-configuration client's options for this run: the address under
// "REMOTE_CONFIG_URL", trusting the run configuration's CA as the API does, with the
// activated values kept in `cacheDirectory` for the next start.
HostedRemoteConfig::Options remoteConfigClientOptions(const BundleInformation &bundle, const QString &cacheDirectory);
