#pragma once

#include "CallRecorder.h"
#include "core/model/KeychainError.h"
#include "core/socket/WebSocketServiceProtocol.h"

// Records each connect and disconnect; a connect can be made to fail as the keychain does.
class RecordingWebSocketService final : public WebSocketServiceProtocol, public CallRecorder
{
public:
    using CallRecorder::CallRecorder;

    bool isConnected() const override { return false; }
    QCoro::Task<> connect() override
    {
        record(QStringLiteral("connect"));
        if (failConnect)
            throw KeychainError(KeychainError::readError, -25300);
        co_return;
    }
    void disconnect() override { record(QStringLiteral("disconnect")); }
    void receiveLogoutMessage() { emit logoutReceived(); }

    bool failConnect = false;
};
