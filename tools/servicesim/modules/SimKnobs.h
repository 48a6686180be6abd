#pragma once

#include <QString>

// Keys of ServiceSim::state() that the route modules read: tests set them to steer answers.
struct SimKnobs
{
    // QString: the address /v1/my-ip and /v1/state report, whatever the tunnel (default: as the
    // internet sees it, see publicAddress()).
    static inline const QString publicIp = QStringLiteral("profile.publicIp");
    // QString: the simulated system VPN's state file; while it records a tunnel up, the public
    // address is the exit address of the location whose server the tunnel leads to.
    static inline const QString tunnelStateFile = QStringLiteral("profile.tunnelStateFile");
    // QJsonObject: replaces the "data" of /v1/statistics.
    static inline const QString statistics = QStringLiteral("profile.statistics");
    // bool: /v1/connect refuses with "connection_limit_reached".
    static inline const QString connectionLimitReached = QStringLiteral("connect.limitReached");
    // QVariantList of gateway indices: /v1/connect on these answers "server_not_available".
    static inline const QString unavailableGateways = QStringLiteral("connect.unavailableGateways");
    // QString: the city code /v1/connect picks for the fastest server (default "fra").
    static inline const QString fastestCity = QStringLiteral("connect.fastestCity");
    // QString: the server address /v1/connect hands out (default one per city in 192.0.2.0/24).
    static inline const QString serverIp = QStringLiteral("connect.serverIp");
    // QString: the VPN password /v1/connect hands out (default a new random one each time).
    static inline const QString vpnPassword = QStringLiteral("connect.vpnPassword");
    // bool: /v1/refresh answers 503 and leaves the refresh token unspent.
    static inline const QString refreshUnavailable = QStringLiteral("auth.refreshUnavailable");
    // Written by the routes: the last pause end time, push token and deletion requests.
    static inline const QString pauseEndTime = QStringLiteral("pause.endTime");
    static inline const QString pushToken = QStringLiteral("push.deviceToken");
    static inline const QString deletionRequested = QStringLiteral("account.deletionRequested");
};
