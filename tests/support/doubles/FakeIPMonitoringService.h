#pragma once

#include "core/account/IPMonitoringServiceProtocol.h"

// A public IP set by the test; every send is announced, none included.
class FakeIPMonitoringService final : public IPMonitoringServiceProtocol
{
public:
    void send(const std::optional<QString> &ip)
    {
        m_ip = ip;
        emit currentIPChanged(m_ip);
    }

    std::optional<QString> currentIP() const override { return m_ip; }
    QCoro::Task<> refreshIPAddress() override { co_return; }

private:
    std::optional<QString> m_ip;
};
