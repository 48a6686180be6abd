#pragma once

#include <QObject>
#include <QString>
#include <optional>

#include <qcorotask.h>

// The public IP address through the tunnel, and never the user's own address from before it.
// Main thread only.
class IPMonitoringServiceProtocol : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    ~IPMonitoringServiceProtocol() override = default;

    // None while the tunnel is down or before the address through it is known.
    virtual std::optional<QString> currentIP() const = 0;
    // Asks until the answer differs from the address without tunnel; ends when it is
    // published, the tunnel is no longer connected, or a newer run replaces this one.
    virtual QCoro::Task<> refreshIPAddress() = 0;

signals:
    // Every send, none included; listeners that want addresses only skip none.
    void currentIPChanged(const std::optional<QString> &ip);
};
