#pragma once

#include <qcorotask.h>

// What the voice shortcuts ask of the VPN connection service; the shell adapts the service.
class ShortcutConnectionProtocol
{
public:
    virtual ~ShortcutConnectionProtocol() = default;
    // connect(to: none, isFastest: true, connectTo: city); throws the connect errors.
    virtual QCoro::Task<> connectToFastestServer() = 0;
    // disconnect(reason: disconnect, not a logout); ends when the service has disconnected.
    virtual QCoro::Task<> disconnect() = 0;
};
