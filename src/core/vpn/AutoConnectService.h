/*
 * Declares the service that ties the auto-connect option to its stored value, the VPN profile's
 * rules and a published state. It holds four services by reference, so they must outlive it. It
 * keeps the last published option in its own field, which starts as off and is set from the store
 * in the constructor.
 */
#pragma once

#include "core/vpn/AutoConnectServiceProtocol.h"

class UserDefaultsStorageProtocol;
class VPNConfigurationServiceProtocol;
class VPNConnectionServiceProtocol;
class VPNStatusServiceProtocol;

class AutoConnectService final : public AutoConnectServiceProtocol
{
    Q_OBJECT
public:
    // Publishes the stored option at once.
    AutoConnectService(VPNConfigurationServiceProtocol &vpnConfigurationService,
                       UserDefaultsStorageProtocol &userDefaultsStorage,
                       VPNConnectionServiceProtocol &vpnConnectionService, VPNStatusServiceProtocol &vpnStatusService,
                       QObject *parent = nullptr);

    AutoConnectOption currentAutoConnectState() const override { return m_currentAutoConnectState; }
    QCoro::Task<AutoConnectResult> configureAutoConnect(AutoConnectOption option) override;
    AutoConnectOption getAutoConnectState() const override;
    void setPreferredServer(std::optional<QString> cityCode) override;
    std::optional<QString> getPreferredServer() const override;
    void notifyUserInitiatedDisconnect() override;

private:
    // Off in the profile; a failure leaves on-demand as it was.
    QCoro::Task<> switchOnDemandOff();
    // Sets the field, then emits every time, even when the option is unchanged.
    void publish(AutoConnectOption option);

    VPNConfigurationServiceProtocol &m_vpnConfigurationService;
    UserDefaultsStorageProtocol &m_userDefaultsStorage;
    VPNConnectionServiceProtocol &m_vpnConnectionService;
    VPNStatusServiceProtocol &m_vpnStatusService;
    // Can differ from getAutoConnectState after notifyUserInitiatedDisconnect, until the next
    // configureAutoConnect.
    AutoConnectOption m_currentAutoConnectState = AutoConnectOption::off;
};
