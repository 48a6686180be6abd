/*
 * Keeps the auto-connect option in user defaults, publishes it, and writes its on-demand rules
 * into the VPN profile. For off, configureAutoConnect clears on-demand only when the tunnel is
 * down. For other options it prepares the configuration with the preferred server, falls back to
 * off on failure, and restarts a connected tunnel so the new rules apply. It then stores and
 * publishes the resulting option. notifyUserInitiatedDisconnect writes only the store, so the
 * stored and published options can differ.
 */
#include "core/vpn/AutoConnectService.h"

#include <QPointer>

#include "core/settings/UserDefaultsStorageProtocol.h"
#include "core/vpn/VPNConfigurationServiceProtocol.h"
#include "core/vpn/VPNConnectionServiceProtocol.h"
#include "core/vpn/VPNLog.h"
#include "core/vpn/VPNStatusServiceProtocol.h"

AutoConnectService::AutoConnectService(VPNConfigurationServiceProtocol &vpnConfigurationService,
                                       UserDefaultsStorageProtocol &userDefaultsStorage,
                                       VPNConnectionServiceProtocol &vpnConnectionService,
                                       VPNStatusServiceProtocol &vpnStatusService, QObject *parent)
    : AutoConnectServiceProtocol(parent)
    , m_vpnConfigurationService(vpnConfigurationService)
    , m_userDefaultsStorage(userDefaultsStorage)
    , m_vpnConnectionService(vpnConnectionService)
    , m_vpnStatusService(vpnStatusService)
{
    // currentAutoConnectState matches the stored option from the start; the signal sent here
    // reaches no one, since nothing can connect before construction ends.
    publish(m_userDefaultsStorage.autoConnect());
}

void AutoConnectService::publish(AutoConnectOption option)
{
    m_currentAutoConnectState = option;
    emit currentAutoConnectStateChanged(option);
}

QCoro::Task<> AutoConnectService::switchOnDemandOff()
{
    // A failure is only logged, so callers continue with the result they already hold.
    try {
        co_await m_vpnConfigurationService.configureAutoConnect(AutoConnectOption::off);
    } catch (const std::exception &error) {
        qCWarning(lcVPN) << "on-demand could not be switched off:" << error.what();
    }
}

QCoro::Task<AutoConnectResult> AutoConnectService::configureAutoConnect(AutoConnectOption option)
{
    QPointer self(this);
    // The status is read once, before any await, so each decision uses the state at the moment of
    // the call.
    const NEVPNStatus status = m_vpnStatusService.connectionStatus();
    AutoConnectResult result{option, nullptr};
    if (option == AutoConnectOption::off) {
        // with the tunnel down, rules left in place would still bring it up later
        if (status == NEVPNStatus::disconnected || status == NEVPNStatus::invalid)
            co_await switchOnDemandOff();
    } else {
        try {
            co_await m_vpnConnectionService.prepareAutoConnectConfiguration(getPreferredServer(), option);
        } catch (const std::exception &) {
            // The caller receives the exception, and off becomes the option that is stored and
            // published.
            result = {AutoConnectOption::off, std::current_exception()};
        }
        if (!self)
            co_return result;
        if (!result.ok()) {
            // After a failed preparation, on-demand is switched off so the profile matches the off
            // result.
            co_await switchOnDemandOff();
        } else if (status == NEVPNStatus::connected) {
            // A connected tunnel is restarted so it runs under the new rules; a failed restart is
            // logged and leaves the result as it is.
            try {
                co_await m_vpnConfigurationService.restartVPNTunnelKeepingOnDemand();
            } catch (const std::exception &error) {
                qCWarning(lcVPN) << "the tunnel could not be restarted with the new rules:" << error.what();
            }
        }
    }
    if (!self)
        co_return result;
    // The store is written before publishing, so listeners that read getAutoConnectState see the
    // new option.
    m_userDefaultsStorage.setAutoConnect(result.option);
    publish(result.option);
    co_return result;
}

AutoConnectOption AutoConnectService::getAutoConnectState() const
{
    return m_userDefaultsStorage.autoConnect();
}

void AutoConnectService::setPreferredServer(std::optional<QString> cityCode)
{
    m_userDefaultsStorage.setPreferredAutoConnectServer(std::move(cityCode));
}

std::optional<QString> AutoConnectService::getPreferredServer() const
{
    return m_userDefaultsStorage.preferredAutoConnectServer();
}

void AutoConnectService::notifyUserInitiatedDisconnect()
{
    // The profile and currentAutoConnectState stay as they were until the next
    // configureAutoConnect.
    m_userDefaultsStorage.setAutoConnect(AutoConnectOption::off);
}
