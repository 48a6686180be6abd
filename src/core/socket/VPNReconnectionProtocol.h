#pragma once

#include <qcorotask.h>

// What the user socket needs of the VPN connection service: a reconnection after maintenance.
class VPNReconnectionProtocol
{
public:
    virtual ~VPNReconnectionProtocol() = default;
    virtual QCoro::Task<> reconnect() = 0;
};
