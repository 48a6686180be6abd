/*
 * Builds the desktop PlatformLayers from the run configuration: the system clock, standard folders
 * and a maker for each platform object. Most of the work is choosing the system VPN: systemVPNFor
 * reads the backend keys once and returns a maker that, when called with a state folder, creates
 * that folder and builds the chosen backend. The session and gateway helpers read fields set here,
 * so they need fromRunConfiguration to have run or the fields filled by hand.
 */
#include "core/container/PlatformLayers.h"

#include <QDBusConnection>
#include <QDir>
#include <unistd.h>

#include "foundation/clock/Clock.h"
#include "core/servers/ServersCache.h"
#include "core/tokens/TokenFileStorage.h"
#include "platform/networkmanager/NetworkManagerSystemVPN.h"
#include "platform/notifications/RemoteNotificationRegistrar.h"
#include "platform/notifications/UserNotificationCenter.h"
#include "platform/pathmonitor/PathMonitor.h"
#include "platform/secretstore/SecretStore.h"
#include "platform/shortcuts/VoiceShortcutCenter.h"
#include "platform/strongswan/StrongSwanSystemVPN.h"
#include "platform/systemvpn/SimulatedSystemVPN.h"
#include "platform/systemvpn/UnavailableSystemVPN.h"
#include "platform/urlopener/UrlOpener.h"

namespace {
using SystemVPNMaker = decltype(PlatformLayers::systemVPN);

std::unique_ptr<SystemVPNManagerProtocol> networkManagerVPN(const QString &stateFolder, const QString &caFile,
                                                            PathMonitorProtocol &monitor, SecretStoreProtocol &secrets,
                                                            Clock &clock)
{
    NetworkManagerSystemVPN::Options options;
    // The NetworkManager state file is named apart from the strongSwan one, so both can share the
    // SystemVPN folder.
    options.stateFile = QDir(stateFolder).filePath(QStringLiteral("networkmanager.json"));
    options.caFile = caFile;
    return std::make_unique<NetworkManagerSystemVPN>(QDBusConnection::systemBus(), options, monitor, secrets, clock);
}

// options arrives by value, so setting stateFile changes only this call's copy, not the one
// captured in the maker.
std::unique_ptr<SystemVPNManagerProtocol> strongSwanVPN(const QString &stateFolder, StrongSwanSystemVPN::Options options,
                                                        PathMonitorProtocol &monitor, SecretStoreProtocol &secrets,
                                                        Clock &clock)
{
    options.stateFile = QDir(stateFolder).filePath(QStringLiteral("strongswan.json"));
    return std::make_unique<StrongSwanSystemVPN>(options, monitor, secrets, clock);
}

SystemVPNMaker systemVPNFor(const BundleInformation &bundle)
{
    // A missing key becomes an empty string, which matches no backend name and falls through to
    // the auto path below, as does any unknown value.
    const QString backend = bundle.text(QStringLiteral("SYSTEM_VPN_BACKEND")).value_or(QString());
    // The simulated backend needs none of the CA or socket settings, so it returns before reading
    // them.
    if (backend == QStringLiteral("simulated")) {
        return [](const QString &stateFolder, PathMonitorProtocol &monitor, SecretStoreProtocol &secrets,
                  Clock &clock) {
            QDir().mkpath(stateFolder);
            return std::make_unique<SimulatedSystemVPN>(SimulatedSystemVPN::stateFileIn(stateFolder), monitor,
                                                        secrets, clock);
        };
    }
    const QString caFile = bundle.text(QStringLiteral("TRUSTED_CA_FILE")).value_or(QString());
    StrongSwanSystemVPN::Options strongSwan;
    // An absent or empty socket key keeps the default socketPath of StrongSwanSystemVPN::Options.
    if (const auto socket = bundle.text(QStringLiteral("STRONGSWAN_VICI_SOCKET")); socket && !socket->isEmpty())
        strongSwan.socketPath = *socket;
    if (!caFile.isEmpty())
        strongSwan.caFiles = {caFile};

    // The settings are captured by value, so the maker does not depend on bundle, which
    // fromRunConfiguration moves away afterwards.
    return [backend, caFile, strongSwan](const QString &stateFolder, PathMonitorProtocol &monitor,
                                         SecretStoreProtocol &secrets,
                                         Clock &clock) -> std::unique_ptr<SystemVPNManagerProtocol> {
        // Created on each call before any backend is built, so every backend finds its state
        // folder present.
        QDir().mkpath(stateFolder);
        if (backend == QStringLiteral("networkmanager"))
            return networkManagerVPN(stateFolder, caFile, monitor, secrets, clock);
        if (backend == QStringLiteral("strongswan"))
            return strongSwanVPN(stateFolder, strongSwan, monitor, secrets, clock);
        // "auto": NetworkManager where it runs, else charon where we may drive it
        if (NetworkManagerSystemVPN::isAvailable(QDBusConnection::systemBus()))
            return networkManagerVPN(stateFolder, caFile, monitor, secrets, clock);
        // access with W_OK asks whether this process may write the control socket; a missing
        // socket also fails and leads to the unavailable backend.
        if (::access(QFile::encodeName(strongSwan.socketPath), W_OK) == 0)
            return strongSwanVPN(stateFolder, strongSwan, monitor, secrets, clock);
        // Instead of failing, auto returns a backend built with this message, with %1 filled by
        // the socket path checked above.
        return std::make_unique<UnavailableSystemVPN>(
            QStringLiteral("No system VPN to connect with: install NetworkManager's strongSwan plugin "
                           "(Debian: network-manager-strongswan) where NetworkManager runs, or run strongSwan's "
                           "charon (Debian: charon-systemd, strongswan-swanctl) with its control socket %1 writable "
                           "for this user")
                .arg(strongSwan.socketPath),
            clock);
    };
}
} // namespace

PlatformLayers PlatformLayers::fromRunConfiguration(BundleInformation bundle)
{
    PlatformLayers layers;
    // Stored as a raw pointer; registerCoreServices passes these layers to useContainerClock
    // before sharing them.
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
    // Read from bundle before the move on the next line leaves the local bundle moved-from.
    layers.sessionDefaults = SessionConfiguration::fromBundle(bundle);
    layers.bundle = std::move(bundle);
    return layers;
}

SessionConfiguration PlatformLayers::sessionConfiguration() const
{
    // A copy of the defaults with the clock set at call time, so a clock replaced after
    // construction reaches every later session.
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
    // Derived from dataDirectory on each call, so replacing dataDirectory moves this folder too.
    return QDir(dataDirectory).filePath(QStringLiteral("SystemVPN"));
}
