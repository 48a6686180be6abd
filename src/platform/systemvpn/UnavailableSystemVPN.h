#pragma once

#include "platform/systemvpn/SystemVPNManagerProtocol.h"

// Stands in where no system VPN service can be used: every call fails with a text that says what
// to install, and no profile is ever stored.
class UnavailableSystemVPN final : public SystemVPNManagerProtocol
{
public:
    UnavailableSystemVPN(QString why, Clock &clock, QObject *parent = nullptr);

    QString why() const { return m_why; }
    bool appliesKillSwitch() const override { return false; }

protected:
    QCoro::Task<std::optional<VPNProfile>> readPreferences() override;
    QCoro::Task<> writePreferences(const VPNProfile &profile) override;
    QCoro::Task<> erasePreferences() override;
    void startTunnel(const VPNProfile &profile) override;
    void stopTunnel() override {}

private:
    QString m_why;
};
