#pragma once

#include <QObject>
#include <QString>
#include <optional>

#include <qcorotask.h>

#include "core/model/ConnectionState.h"
#include "core/model/Options.h"

// Connect, disconnect, switch, pause and resume of the tunnel; one operation at a time.
class VPNConnectionServiceProtocol : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    ~VPNConnectionServiceProtocol() override = default;

    // No server with isFastest asks for the fastest server. Throws VPNError, the connect endpoint's
    // errors unchanged (APIError), the keychain's or the profile's errors.
    virtual QCoro::Task<> connect(ServerObjectPtr server, bool isFastest, LocationForConnect connectTo) = 0;
    // Writes the profile with the option's on-demand rules for the city (the fastest server when the
    // catalogue lacks it); starts nothing. Throws as connect does.
    virtual QCoro::Task<> prepareAutoConnectConfiguration(std::optional<QString> cityCode,
                                                          AutoConnectOption autoconnectOption) = 0;
    // Never throws.
    virtual QCoro::Task<> disconnect(DisconnectReason reason) = 0;
    // Switches to the current server while the tunnel is connected.
    virtual QCoro::Task<> reconnect() = 0;
    virtual QCoro::Task<> pauseVPN(PauseMode mode) = 0;
    virtual QCoro::Task<> resumeVPN() = 0;
    // Cancels whatever runs, stops the tunnel and publishes disconnected.
    virtual QCoro::Task<> cancelCurrentConnection() = 0;
    // Cancels whatever runs; the tunnel stays as it is.
    virtual QCoro::Task<> cancelConnection(bool isFullDisconnect) = 0;
    virtual void resetResuming() = 0;
    // Resumes a pause that ran out, or re-arms its timer; at launch and on wake.
    virtual QCoro::Task<> checkAndResumePauseIfExpired() = 0;
};
