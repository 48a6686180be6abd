/*
 * Builds the hosted client's options: endpoint, cache file under the given folder, and the API
 * session's extra CA certificates.
 */
#include "core/remoteconfig/RemoteConfigClientOptions.h"

#include <QDir>

#include "core/api/session/SessionConfiguration.h"
#include "core/links/BundleInformation.h"

HostedRemoteConfig::Options remoteConfigClientOptions(const BundleInformation &bundle, const QString &cacheDirectory)
{
    HostedRemoteConfig::Options options;
    // A missing key yields an empty, invalid URL; StrictMode makes malformed text invalid rather
    // than corrected.
    options.endpoint = QUrl(bundle.text(QStringLiteral("REMOTE_CONFIG_URL")).value_or(QString()), QUrl::StrictMode);
    options.cacheFile = QDir(cacheDirectory).filePath(QStringLiteral("RemoteConfig/activated.json"));
    options.ssl.addCaCertificates(SessionConfiguration::fromBundle(bundle).extraCaCertificates);
    return options;
}
