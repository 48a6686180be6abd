#pragma once

#include <QSettings>
#include <QString>
#include <functional>
#include <memory>

#include "core/api/session/SessionConfiguration.h"
#include "core/links/BundleInformation.h"
#include "core/vpn/VPNStateService.h"

class Clock;
class PathMonitorProtocol;
class RemoteNotificationRegistrarProtocol;
class SecretStoreProtocol;
class SystemVPNManagerProtocol;
class UrlOpenerProtocol;
class UserNotificationCenterProtocol;
class VoiceShortcutCenterProtocol;

// What the core runs on: the run configuration, the clock, its folders and the makers of the
// platform objects. The container makes each platform object once; tests replace any maker.
struct PlatformLayers
{
    template <typename T>
    using Maker = std::function<std::unique_ptr<T>()>;

    BundleInformation bundle;
    Clock *clock = nullptr;
    // The server cache and the remote configuration's activated values.
    QString cachesDirectory;
    // The token backup file and the system VPN's state.
    QString dataDirectory;
    // The sessions' settings from the run configuration, its CA file read once for every client.
    SessionConfiguration sessionDefaults;
    // The connection-state machine's waits (the connect bench takes the debounce out).
    StateMachineTiming stateMachineTiming;

    Maker<QSettings> userDefaults;
    Maker<SecretStoreProtocol> secretStore;
    // A new monitor on every call: the system VPN and the reachability service each own one.
    Maker<PathMonitorProtocol> pathMonitor;
    // Given the folder for its own state ("SystemVPN" in the data folder) and the clock above.
    std::function<std::unique_ptr<SystemVPNManagerProtocol>(const QString &stateFolder, PathMonitorProtocol &,
                                                            SecretStoreProtocol &, Clock &)>
        systemVPN;
    Maker<UserNotificationCenterProtocol> notificationCenter;
    Maker<RemoteNotificationRegistrarProtocol> remoteNotificationRegistrar;
    Maker<VoiceShortcutCenterProtocol> voiceShortcutCenter;
    Maker<UrlOpenerProtocol> urlOpener;

    // The desktop's own layers, the system clock and the standard folders. SYSTEM_VPN_BACKEND
    // picks the system VPN: "simulated", "networkmanager", "strongswan" (over STRONGSWAN_VICI_SOCKET
    // when given) or "auto": NetworkManager with its strongSwan plugin where it runs, else strongSwan
    // where its socket is writable, else one that fails saying what to install.
    static PlatformLayers fromRunConfiguration(BundleInformation bundle);

    // API_GATEWAY_URL: serves the gateway list and stands in while no gateway is known.
    QString defaultGatewayURL() const;

    QString systemVPNStateFolder() const;

    // An API client's session: 5 s per attempt, trusting the run configuration's CA.
    SessionConfiguration sessionConfiguration() const;
};
