#include "core/container/PlatformLayers.h"

#include <QDir>

#include "core/clock/Clock.h"
#include "core/servers/ServersCache.h"
#include "core/tokens/TokenFileStorage.h"
#include "platform/notifications/RemoteNotificationRegistrar.h"
#include "platform/notifications/UserNotificationCenter.h"
#include "platform/pathmonitor/PathMonitor.h"
#include "platform/secretstore/SecretStore.h"
#include "platform/shortcuts/VoiceShortcutCenter.h"
#include "platform/strongswan/StrongSwanSystemVPN.h"
#include "platform/systemvpn/SimulatedSystemVPN.h"
#include "platform/urlopener/UrlOpener.h"

namespace {
using SystemVPNMaker = decltype(PlatformLayers::systemVPN);

SystemVPNMaker systemVPNFor(const BundleInformation &bundle)
{
    if (bundle.text(QStringLiteral("SYSTEM_VPN_BACKEND")) == QStringLiteral("simulated")) {
        return [](const QString &stateFolder, PathMonitorProtocol &monitor, SecretStoreProtocol &secrets,
                  Clock &clock) {
            QDir().mkpath(stateFolder);
            return std::make_unique<SimulatedSystemVPN>(QDir(stateFolder).filePath(QStringLiteral("simulated.json")),
                                                        monitor, secrets, clock);
        };
    }
    StrongSwanSystemVPN::Options options;
    if (const auto socket = bundle.text(QStringLiteral("STRONGSWAN_VICI_SOCKET")); socket && !socket->isEmpty())
        options.socketPath = *socket;
    if (const auto ca = bundle.text(QStringLiteral("TRUSTED_CA_FILE")); ca && !ca->isEmpty())
        options.caFiles = {*ca};
    return [options](const QString &stateFolder, PathMonitorProtocol &monitor, SecretStoreProtocol &secrets, Clock &) {
        QDir().mkpath(stateFolder);
        StrongSwanSystemVPN::Options withState = options;
        withState.stateFile = QDir(stateFolder).filePath(QStringLiteral("strongswan.json"));
        return std::make_unique<StrongSwanSystemVPN>(withState, monitor, secrets);
    };
}
} // namespace

PlatformLayers PlatformLayers::fromRunConfiguration(BundleInformation bundle)
{
    PlatformLayers layers;
    layers.clock = &Clock::system();
    layers.cachesDirectory = ServersCache::defaultCachesDirectory();
    layers.dataDirectory = TokenFileStorage::defaultDataDirectory();
    layers.userDefaults = [] { return std::make_unique<QSettings>(); };
    layers.secretStore = [] { return std::make_unique<SecretStore>(); };
    layers.pathMonitor = [] { return std::make_unique<PathMonitor>(); };
    layers.systemVPN = systemVPNFor(bundle);
    layers.notificationCenter = [] { return std::make_unique<FreedesktopNotificationCenter>(); };
    layers.remoteNotificationRegistrar = [] { return std::make_unique<DesktopRemoteNotificationRegistrar>(); };
    layers.voiceShortcutCenter = [] { return std::make_unique<DesktopVoiceShortcutCenter>(); };
    layers.urlOpener = [] { return std::make_unique<UrlOpener>(); };
    layers.sessionDefaults = SessionConfiguration::fromBundle(bundle);
    layers.bundle = std::move(bundle);
    return layers;
}

SessionConfiguration PlatformLayers::sessionConfiguration() const
{
    SessionConfiguration configuration = sessionDefaults;
    configuration.clock = clock;
    return configuration;
}

QString PlatformLayers::defaultGatewayURL() const
{
    return bundle.text(QStringLiteral("API_GATEWAY_URL")).value_or(QString());
}

QString PlatformLayers::systemVPNStateFolder() const
{
    return QDir(dataDirectory).filePath(QStringLiteral("SystemVPN"));
}
