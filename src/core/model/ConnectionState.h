#pragma once

#include <QString>
#include <optional>

#include "core/model/Options.h"
#include "core/model/ServerObject.h"

// Whether a connect names the chosen city or any server of its country.
enum class LocationForConnect { city, country };

// The connection state every view follows.
class VPNConnectionState
{
public:
    enum class Case { connecting, connected, paused, switching, disconnected, noInternet };

    VPNConnectionState() = default;  // disconnected

    // No location means the fastest server.
    static VPNConnectionState connecting(ServerObjectPtr location = {});
    static VPNConnectionState connected(ServerObjectPtr location);
    static VPNConnectionState paused(ServerObjectPtr location, PauseMode mode);
    static VPNConnectionState switching(ServerObjectPtr target);
    static VPNConnectionState disconnected() { return {}; }
    static VPNConnectionState noInternet();

    Case kind() const { return m_kind; }
    // The location of connecting (maybe none), connected, paused and switching; none otherwise.
    const ServerObjectPtr &location() const { return m_location; }
    std::optional<PauseMode> pauseMode() const { return m_pauseMode; }

    // The localized status text.
    QString description() const;

    // Same case with equal payloads; locations compare as places.
    friend bool operator==(const VPNConnectionState &a, const VPNConnectionState &b);

private:
    VPNConnectionState(Case kind, ServerObjectPtr location, std::optional<PauseMode> mode = std::nullopt);

    Case m_kind = Case::disconnected;
    ServerObjectPtr m_location;
    std::optional<PauseMode> m_pauseMode;
};

// Why the tunnel is being taken down.
class DisconnectReason
{
public:
    enum class Case { disconnect, pause, serverSwitch };

    static DisconnectReason disconnect(bool isLogout);
    static DisconnectReason pause(PauseMode mode);
    static DisconnectReason serverSwitch(ServerObjectPtr server, LocationForConnect connectTo);

    Case kind() const { return m_kind; }
    bool isLogout() const { return m_isLogout; }
    std::optional<PauseMode> mode() const { return m_mode; }
    const ServerObjectPtr &server() const { return m_server; }
    LocationForConnect connectTo() const { return m_connectTo; }

private:
    explicit DisconnectReason(Case kind) : m_kind(kind) {}

    Case m_kind;
    bool m_isLogout = false;
    std::optional<PauseMode> m_mode;
    ServerObjectPtr m_server;
    LocationForConnect m_connectTo = LocationForConnect::city;
};
