#pragma once

#include <QObject>
#include <QString>
#include <optional>

#include "core/model/VPNError.h"
#include "platform/systemvpn/NEVPNStatus.h"

// The system VPN's status, republished, and the session time while the tunnel is up.
class VPNStatusServiceProtocol : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    ~VPNStatusServiceProtocol() override = default;

    // The latest status the system reported; invalid before the first report.
    virtual NEVPNStatus connectionStatus() const = 0;
    // Time since the tunnel came up as HH:MM:SS, or "--:--:--".
    virtual QString connectionTime() const = 0;
    // While the latest status is disconnected after an attempt the system knows failed (the server refused
    // the credentials, no IKEv2 service...): vpnConnectionFailed with the system's reason. None otherwise.
    virtual std::optional<VPNError> lastDisconnectError() const = 0;

signals:
    // Every report, repeats included.
    void connectionStatusChanged(NEVPNStatus status);
    // Every publication of the session time, once a second while connected.
    void connectionTimeChanged(const QString &time);
};
