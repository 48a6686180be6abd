#pragma once

#include "core/vpn/NetworkReachabilityServiceProtocol.h"

// The network flags set by the test; a change of isConnected is signalled.
class FakeNetworkReachability final : public NetworkReachabilityServiceProtocol
{
public:
    NetworkType currentNetworkType() const override { return NetworkType::ethernet; }
    bool isConnected() const override { return m_connected; }
    bool isActuallyConnected() const override { return m_connected; }

    void setConnected(bool connected)
    {
        if (std::exchange(m_connected, connected) != connected)
            emit isConnectedChanged(connected);
    }

private:
    bool m_connected = true;
};
