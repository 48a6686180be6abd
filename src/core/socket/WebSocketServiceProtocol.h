#pragma once

#include <QObject>

#include <qcorotask.h>

#include "core/model/WebSocketMessage.h"

// The user socket: one authenticated connection on which the service pushes account events.
// Main thread only.
class WebSocketServiceProtocol : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    ~WebSocketServiceProtocol() override = default;

    // True from an open until a close, a detected failure, a give-up or disconnect().
    virtual bool isConnected() const = 0;
    // Replaces any current socket and starts opening a new one; returns once the attempt has
    // started. Throws only the keychain's KeychainError.
    virtual QCoro::Task<> connect() = 0;
    // Closes the socket (1001) and resets the connection state.
    virtual void disconnect() = 0;

signals:
    void isConnectedChanged(bool connected);
    // Once per logout message, before the socket is closed.
    void logoutReceived();
};
