#pragma once

#include "core/vpn/VPNStatusServiceProtocol.h"

// A tunnel status set by the test; every report is published, repeats included.
class FakeVPNStatusService final : public VPNStatusServiceProtocol
{
public:
    NEVPNStatus connectionStatus() const override { return m_status; }
    QString connectionTime() const override { return QStringLiteral("--:--:--"); }
    std::optional<VPNError> lastDisconnectError() const override { return m_failure; }

    // `failure`: why a disconnected status came, when the system said.
    void report(NEVPNStatus status, std::optional<VPNError> failure = std::nullopt)
    {
        m_status = status;
        m_failure = std::move(failure);
        emit connectionStatusChanged(status);
    }

private:
    NEVPNStatus m_status = NEVPNStatus::invalid;
    std::optional<VPNError> m_failure;
};
