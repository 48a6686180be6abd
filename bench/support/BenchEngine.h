#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "core/model/ServerObject.h"

class Clock;
class PathMonitorProtocol;
class SecretStoreProtocol;
class ServiceSim;
class SystemVPNManagerProtocol;

// The connection engine as the container assembles it, signed in on the local service with a warm
// connection to it, for timing: the system clock, the in-memory secret store and no debounce (the
// engine's one fixed wait between the tunnel's status and the published state). Its files live in the runtime
// folder (XDG_RUNTIME_DIR, a memory file system on a desktop session), so disk syncs stay out of
// the figures.
class BenchEngine
{
public:
    // Makes the system VPN the engine runs on; its files go under `folder`, `clock` is its container's.
    using SystemVPNMaker = std::function<std::unique_ptr<SystemVPNManagerProtocol>(
        const QString &folder, PathMonitorProtocol &monitor, SecretStoreProtocol &secrets, Clock &clock)>;
    // The simulated system VPN: an instant tunnel.
    static SystemVPNMaker simulated();

    // Milliseconds from the connect call.
    struct ConnectTimes
    {
        double started = 0;    // connect returned: credentials, profile and tunnel start
        double connected = 0;  // the published connected state
    };

    BenchEngine(ServiceSim &sim, const SystemVPNMaker &makeSystemVPN);
    ~BenchEngine();

    // Whether sign-in and the catalogue load succeeded.
    bool isReady() const;
    ServerObjectPtr city(const QString &cityCode) const;
    // The signed-in user's token, for a bare client's requests.
    QString accessToken() const;

    // Connects to `city` and waits for the published connected state; nothing when it failed.
    std::optional<ConnectTimes> connect(const ServerObjectPtr &city);
    // Disconnects and waits for the tunnel to be down; whether it went down.
    bool disconnect();

private:
    struct Parts;
    std::unique_ptr<Parts> m;
};
