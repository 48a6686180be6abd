#pragma once

#include "core/vpn/VPNStateServiceProtocol.h"

// A connection state set by the test: publish() announces it as the real service does, repeats
// included; the connected server is whatever the test puts there.
class FakeVPNStateService final : public VPNStateServiceProtocol
{
public:
    void publish(const VPNConnectionState &state)
    {
        m_state = state;
        emit connectionStateChanged(m_state);
    }

    const VPNConnectionState &connectionState() const override { return m_state; }
    void updateConnectionState(const VPNConnectionState &state) override { publish(state); }
    void setConnectingServer(const ServerObjectPtr &server) override { publish(VPNConnectionState::connecting(server)); }
    void setPauseMode(std::optional<PauseMode>) override {}
    void clearPauseMode() override {}
    void startSwitching(const ServerObjectPtr &server) override { publish(VPNConnectionState::switching(server)); }
    ServerObjectPtr getCurrentConnectedServer() const override { return connectedServer; }
    ServerObjectPtr getPausedServer() const override { return {}; }
    void completeSwitching(bool, const ServerObjectPtr &) override {}
    void abandonSwitching() override {}
    void handleDisconnection() override { publish(VPNConnectionState::disconnected()); }
    void clearCachedData() override { connectedServer.reset(); }
    bool isDisconnecting() const override { return disconnecting; }
    void resumingAfterPause(bool) override {}
    void clearStateBeforeNoInternet() override {}

    ServerObjectPtr connectedServer;
    // the tunnel's system status is disconnecting
    bool disconnecting = false;

private:
    VPNConnectionState m_state;
};
