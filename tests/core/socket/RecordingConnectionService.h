/*
 * Implements the VPN connection service interface only to count requested reconnections. Each
 * coroutine finishes without suspending, so code that awaits any of them never waits.
 */
#pragma once

#include "vpn/VPNConnectionServiceProtocol.h"

// Counts the reconnections the user socket asks for; every other operation does nothing.
class RecordingConnectionService final : public VPNConnectionServiceProtocol
{
public:
    QCoro::Task<> connect(ServerObjectPtr, bool, LocationForConnect) override { co_return; }
    QCoro::Task<> prepareAutoConnectConfiguration(std::optional<QString>, AutoConnectOption) override { co_return; }
    QCoro::Task<> disconnect(DisconnectReason) override { co_return; }
    QCoro::Task<> reconnect() override
    {
        ++reconnects;
        co_return;
    }
    QCoro::Task<> pauseVPN(PauseMode) override { co_return; }
    QCoro::Task<> resumeVPN() override { co_return; }
    QCoro::Task<> cancelCurrentConnection() override { co_return; }
    QCoro::Task<> cancelConnection(bool) override { co_return; }
    void resetResuming() override {}
    QCoro::Task<> checkAndResumePauseIfExpired() override { co_return; }

    // Public so a test can read it. It starts at zero and the class never resets it, so it counts
    // across the whole object's life.
    int reconnects = 0;
};
