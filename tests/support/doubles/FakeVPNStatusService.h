#pragma once

#include "core/vpn/VPNStatusServiceProtocol.h"

// A tunnel status set by the test; every report is published, repeats included.
class FakeVPNStatusService final : public VPNStatusServiceProtocol
{
public:
    NEVPNStatus connectionStatus() const override { return m_status; }
    QString connectionTime() const override { return QStringLiteral("--:--:--"); }

    void report(NEVPNStatus status)
    {
        m_status = status;
        emit connectionStatusChanged(status);
    }

private:
    NEVPNStatus m_status = NEVPNStatus::invalid;
};
