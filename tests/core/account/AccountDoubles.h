#pragma once

#include "account/StateAuthServiceProtocol.h"
#include "model/KeychainError.h"
#include "socket/WebSocketServiceProtocol.h"
#include "vpn/NetworkReachabilityServiceProtocol.h"

// A sign-in flag set by the test; records the tokens handed over.
class FakeStateAuthService final : public StateAuthServiceProtocol
{
public:
    bool isAuthorized() const override { return authorized; }
    void processToken(const QString &accessToken) override { processed.append(accessToken); }
    void setAuthorized(bool value)
    {
        authorized = value;
        emit isAuthorizedChanged(value);
    }

    bool authorized = true;
    QStringList processed;
};

// Counts connects and disconnects; a connect can be made to fail as the keychain does.
class RecordingWebSocketService final : public WebSocketServiceProtocol
{
public:
    bool isConnected() const override { return false; }
    QCoro::Task<> connect() override
    {
        ++connects;
        if (failConnect)
            throw KeychainError(KeychainError::readError, -25300);
        co_return;
    }
    void disconnect() override { ++disconnects; }

    int connects = 0;
    int disconnects = 0;
    bool failConnect = false;
};

// The real-internet flag set by the test.
class FakeReachability final : public NetworkReachabilityServiceProtocol
{
public:
    NetworkType currentNetworkType() const override { return NetworkType::wifi; }
    bool isConnected() const override { return actuallyConnected; }
    bool isActuallyConnected() const override { return actuallyConnected; }

    bool actuallyConnected = true;
};
