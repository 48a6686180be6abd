#pragma once

#include <QObject>
#include <optional>

#include "core/model/ConnectionState.h"

// The one connection state every screen shows. Main thread only: every operation publishes
// synchronously, and every publication is signalled, repeats included.
class VPNStateServiceProtocol : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    ~VPNStateServiceProtocol() override = default;

    virtual const VPNConnectionState &connectionState() const = 0;

    virtual void updateConnectionState(const VPNConnectionState &state) = 0;
    // connecting(server); with a server its city code becomes "connectedCity".
    virtual void setConnectingServer(const ServerObjectPtr &server) = 0;
    // A mode publishes paused on the known server; none ends the pause as connecting to it.
    virtual void setPauseMode(std::optional<PauseMode> mode) = 0;
    // Forgets the pause mode and the paused server without publishing: a connect or switch replaced the pause.
    virtual void clearPauseMode() = 0;
    virtual void startSwitching(const ServerObjectPtr &server) = 0;
    // The last connected, paused or restored server.
    virtual ServerObjectPtr getCurrentConnectedServer() const = 0;
    virtual ServerObjectPtr getPausedServer() const = 0;
    virtual void completeSwitching(bool success, const ServerObjectPtr &connectedServer) = 0;
    // Ends a switch without publishing: a connect replaced it.
    virtual void abandonSwitching() = 0;
    virtual void handleDisconnection() = 0;
    virtual void clearCachedData() = 0;
    virtual bool isDisconnecting() const = 0;
    virtual void resumingAfterPause(bool isOn) = 0;
    virtual void clearStateBeforeNoInternet() = 0;

signals:
    void connectionStateChanged(const VPNConnectionState &state);
};
