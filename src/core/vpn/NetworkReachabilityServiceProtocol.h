#pragma once

#include <QObject>

#include "core/model/SystemTypes.h"

// May the interface claim there is internet (isConnected), and is it really reachable
// (isActuallyConnected)? Also the kind of network the device is on.
class NetworkReachabilityServiceProtocol : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    ~NetworkReachabilityServiceProtocol() override = default;

    // Classified from the current path at each call.
    virtual NetworkType currentNetworkType() const = 0;
    // The reported state; isConnectedChanged carries its changes.
    virtual bool isConnected() const = 0;
    // The real-internet flag: the last path's satisfied status, overwritten by probe results.
    virtual bool isActuallyConnected() const = 0;

signals:
    // Only when the reported state changes.
    void isConnectedChanged(bool connected);
};
