/*
 * Drives the one system VPN profile through a manager. Most operations load the stored profile,
 * edit its in-memory copy, save it only when it has a protocol and is enabled, then start or stop
 * the tunnel. load and saveWhenSet map a platform SystemVPNError to a chosen VPNError case, or
 * rethrow it when none is given. The password lives in the keychain store, referenced by the
 * profile and deleted on stop. Waits go through the clock so a cancellation token can cut them
 * short.
 */
#include "core/vpn/VPNConfigurationService.h"

#include "foundation/clock/Clock.h"
#include "core/settings/UserDefaultsStorageProtocol.h"
#include "core/tokens/KeyChainStorageProtocol.h"
#include "core/vpn/CancellableWait.h"
#include "core/vpn/VPNLog.h"
#include "platform/systemvpn/SystemVPNManagerProtocol.h"

namespace {

bool isDown(NEVPNStatus status)
{
    // Invalid and disconnected count as down; disconnecting does not.
    return status == NEVPNStatus::invalid || status == NEVPNStatus::disconnected;
}

} // namespace

VPNConfigurationService::VPNConfigurationService(SystemVPNManagerProtocol &manager,
                                                 UserDefaultsStorageProtocol &userDefaultsStorage,
                                                 KeyChainStorageProtocol &keychainStorage, Clock &clock,
                                                 ConfigurationTiming timing)
    : m_manager(manager)
    , m_userDefaultsStorage(userDefaultsStorage)
    , m_keychainStorage(keychainStorage)
    , m_clock(clock)
    , m_timing(timing)
{
}

QList<NEOnDemandRuleConnect> VPNConfigurationService::getAutoConnectRules(AutoConnectOption option)
{
    switch (option) {
    case AutoConnectOption::off:
        return {};
    case AutoConnectOption::onWiFi:
        // onCellular gets the same any-interface rule as always.
        return {NEOnDemandRuleConnect{NEOnDemandRuleInterfaceType::wifi}};
    case AutoConnectOption::onCellular:
    case AutoConnectOption::always:
        return {NEOnDemandRuleConnect{NEOnDemandRuleInterfaceType::any}};
    }
    return {};
}

QCoro::Task<> VPNConfigurationService::load(std::optional<VPNError::Case> failure)
{
    try {
        co_await m_manager.loadFromPreferences();
    } catch (const SystemVPNError &) {
        // With no case given the platform error passes through unchanged; otherwise the case
        // replaces it.
        if (!failure)
            throw;
        throw VPNError(*failure);
    }
}

bool VPNConfigurationService::isSet() const
{
    const VPNProfile &profile = m_manager.profile();
    return profile.protocolConfiguration && profile.isEnabled;
}

QCoro::Task<> VPNConfigurationService::saveWhenSet(std::optional<VPNError::Case> failure)
{
    // An unset profile skips the save without error, so cleanup paths do not fail on a profile
    // that was never configured.
    if (!isSet())
        co_return;
    try {
        co_await m_manager.saveToPreferences();
    } catch (const SystemVPNError &) {
        if (!failure)
            throw;
        throw VPNError(*failure);
    }
}

void VPNConfigurationService::clearOnDemandAndKillSwitch()
{
    VPNProfile &profile = m_manager.profile();
    profile.isOnDemandEnabled = false;
    // Only the in-memory copy changes; a caller must save for the system to see it. Without a
    // protocol, only on-demand is cleared.
    profile.onDemandRules.reset();
    if (profile.protocolConfiguration) {
        profile.protocolConfiguration->includeAllNetworks = false;
        profile.protocolConfiguration->excludeLocalNetworks = false;
    }
}

QCoro::Task<NEVPNProtocolIKEv2> VPNConfigurationService::configureIKEv2Protocol(QString serverDomain,
                                                                                QString serverIP, QString username,
                                                                                QString password)
{
    NEVPNProtocolIKEv2 ikev2;
    ikev2.serverAddress = serverIP;
    ikev2.remoteIdentifier = serverDomain;
    ikev2.username = username;
    ikev2.authenticationMethod = NEVPNIKEAuthenticationMethod::none;
    ikev2.useExtendedAuthentication = true;
    ikev2.disconnectOnSleep = false;
    ikev2.deadPeerDetectionRate = NEVPNIKEv2DeadPeerDetectionRate::medium;
    ikev2.enablePFS = false;
    ikev2.enableRevocationCheck = false;
    ikev2.disableRedirect = false;
    ikev2.localIdentifier = profileName;
    // The value the keychain store returns is what the profile carries, as UTF-8 bytes, rather
    // than the password itself.
    ikev2.passwordReference = (co_await m_keychainStorage.saveVPNPassword(password)).toUtf8();
    ikev2.serverCertificateIssuerCommonName.reset();
    ikev2.serverCertificateCommonName.reset();
    ikev2.identityData.reset();
    co_return ikev2;
}

QCoro::Task<> VPNConfigurationService::configure(QString serverDomain, QString serverIP, QString username,
                                                 QString password, std::optional<AutoConnectOption> autoconnectOption)
{
    co_await load(VPNError::loadFromPreferences);
    // Protocol and rules are dropped before the new ones are built, so a keychain failure below
    // leaves the in-memory profile without them and nothing saved.
    m_manager.profile().protocolConfiguration.reset();
    m_manager.profile().onDemandRules.reset();
    try {
        co_await m_keychainStorage.deleteVPNPassword();
    } catch (const std::exception &) {
        // a password that cannot be deleted is overwritten next
    }
    NEVPNProtocolIKEv2 ikev2 = co_await configureIKEv2Protocol(serverDomain, serverIP, username, password);
    // The kill switch starts off on every configure, whatever the stored setting; local-network
    // exclusion follows its stored setting.
    ikev2.includeAllNetworks = false;
    ikev2.excludeLocalNetworks = m_userDefaultsStorage.isExcludeLocalNetworks();

    VPNProfile &profile = m_manager.profile();
    profile.protocolConfiguration = ikev2;
    profile.isEnabled = true;
    profile.localizedDescription = profileName;
    profile.isOnDemandEnabled = true;
    // No option means always, i.e. the any-interface rule.
    profile.onDemandRules = getAutoConnectRules(autoconnectOption.value_or(AutoConnectOption::always));
    co_await saveWhenSet(VPNError::saveToPreferences);  // set: it was just given its protocol and enabled
}

QCoro::Task<> VPNConfigurationService::enableOnDemand()
{
    co_await load(VPNError::enableOnDemand);
    m_manager.profile().isOnDemandEnabled = true;
    co_await saveWhenSet(VPNError::enableOnDemand);
}

QCoro::Task<> VPNConfigurationService::disableOnDemand()
{
    co_await load(VPNError::disableOnDemand);
    m_manager.profile().isOnDemandEnabled = false;
    if (!isSet())
        co_return; // nothing to save, nothing to stop
    co_await saveWhenSet(VPNError::disableOnDemand);
    // The tunnel stops only after the save succeeds; a failed save throws and leaves it running.
    m_manager.stopVPNTunnel();
}

void VPNConfigurationService::startJudgingRefusal()
{
    try {
        m_manager.startVPNTunnel();
    } catch (const SystemVPNError &) {
        // a tunnel already coming up is what the caller wanted; anything else is a failed start, which
        // keeps the system's word on why (no IKEv2 service, an unreadable CA store...)
        const NEVPNStatus status = m_manager.status();
        if (status != NEVPNStatus::connecting && status != NEVPNStatus::connected)
            throw VPNError(VPNError::vpnConnectionFailed, std::current_exception());
    }
}

QCoro::Task<> VPNConfigurationService::startExistingVPNTunnel()
{
    co_await load(std::nullopt);
    // A platform load error passes through unchanged; a profile that loads but is not enabled
    // throws vpnNotConfigured.
    if (!m_manager.profile().isEnabled)
        throw VPNError(VPNError::vpnNotConfigured);
    startJudgingRefusal();
}

QCoro::Task<> VPNConfigurationService::stopVPNTunnel()
{
    co_await load(VPNError::configurationError);
    clearOnDemandAndKillSwitch();
    co_await saveWhenSet(VPNError::configurationError);
    m_manager.stopVPNTunnel();
    co_await m_keychainStorage.deleteVPNPassword();
}

QCoro::Task<> VPNConfigurationService::silentStopVPNTunnel(CancellationToken token)
{
    // The stop and its wait are skipped when already down. A cancelled token ends the wait early
    // without throwing, and the removal still follows.
    if (!isDown(m_manager.status())) {
        m_manager.stopVPNTunnel();
        co_await sleepUnlessCancelled(m_clock, m_timing.silentStopWait, token);
    }
    clearOnDemandAndKillSwitch();
    try {
        co_await m_manager.removeFromPreferences();
    } catch (const SystemVPNError &error) {
        qCWarning(lcVPN) << "the VPN profile could not be removed:" << error.localizedDescription();
    }
    try {
        co_await m_keychainStorage.deleteVPNPassword();
    } catch (const std::exception &) {
        // nothing references the password once the profile is gone
    }
}

QCoro::Task<> VPNConfigurationService::restartVPNTunnelKeepingOnDemand(CancellationToken token)
{
    co_await load(VPNError::configurationError);
    if (!m_manager.profile().isEnabled)
        throw VPNError(VPNError::vpnNotConfigured);
    m_manager.stopVPNTunnel();
    // A cancelled pause throws before the start, leaving the tunnel stopped.
    co_await sleepOrThrow(m_clock, m_timing.restartPause, token);
    startJudgingRefusal();
}

QCoro::Task<> VPNConfigurationService::clearConfiguration()
{
    try {
        // Unlike load, a failed load is only logged and the cleanup goes on with whatever profile
        // is in memory.
        co_await m_manager.loadFromPreferences();
    } catch (const SystemVPNError &error) {
        qCWarning(lcVPN).noquote() << "❗️[VPNConfigurationService: clearConfiguration] Error load preferences: "
                                          + error.localizedDescription() + QLatin1Char(' ');
    }
    clearOnDemandAndKillSwitch();
    try {
        co_await saveWhenSet(std::nullopt);
    } catch (const SystemVPNError &error) {
        qCWarning(lcVPN).noquote() << "❗️[VPNConfigurationService: clearConfiguration] Error saving preferences: "
                                          + error.localizedDescription();
    }
    m_manager.stopVPNTunnel();
    try {
        co_await m_keychainStorage.deleteVPNPassword();
    } catch (const std::exception &) {
        // the next configure replaces the password anyway
    }
}

QCoro::Task<> VPNConfigurationService::deleteVPNProfile(CancellationToken token)
{
    co_await load(std::nullopt);
    const NEVPNStatus status = m_manager.status();
    // A tunnel already disconnecting is neither stopped again nor waited for.
    if (!isDown(status) && status != NEVPNStatus::disconnecting) {
        m_manager.stopVPNTunnel();
        co_await waitForDisconnection(token);
    }
    // Removal is skipped when the profile has no protocol; unlike the silent stop, a failed
    // removal or keychain deletion propagates.
    if (m_manager.profile().protocolConfiguration) {
        co_await m_manager.removeFromPreferences();
    }
    co_await m_keychainStorage.deleteVPNPassword();
}

QCoro::Task<> VPNConfigurationService::waitForDisconnection(CancellationToken token)
{
    // At most disconnectionPolls waits of disconnectionPoll each, e.g. 10 × 1 s = 10 s; the loop
    // ends without error if the tunnel is still up after the last one.
    for (int poll = 0; poll < m_timing.disconnectionPolls && !isDown(m_manager.status()); ++poll) {
        co_await sleepOrThrow(m_clock, m_timing.disconnectionPoll, token);
    }
}

QCoro::Task<> VPNConfigurationService::configureAutoConnect(AutoConnectOption option)
{
    co_await load(std::nullopt);
    const bool on = option != AutoConnectOption::off;
    VPNProfile &profile = m_manager.profile();
    // Only the on/off flag is compared, so going from one on option to another, e.g. onWiFi to
    // always, returns here with the old rules kept.
    if (profile.isOnDemandEnabled == on)
        co_return;
    profile.isOnDemandEnabled = on;
    profile.onDemandRules = getAutoConnectRules(option);
    // Saved directly even when the profile is not enabled, and a platform error passes through.
    co_await m_manager.saveToPreferences();
}

QCoro::Task<> VPNConfigurationService::configureKillSwitch(bool enabled)
{
    co_await load(std::nullopt);
    // The stored setting changes even when there is no protocol to update.
    m_userDefaultsStorage.setIsKillSwitchEnabled(enabled);
    VPNProfile &profile = m_manager.profile();
    if (!profile.protocolConfiguration)
        co_return;
    profile.protocolConfiguration->includeAllNetworks = enabled;
    profile.protocolConfiguration->excludeLocalNetworks = m_userDefaultsStorage.isExcludeLocalNetworks();
    // A profile that is not enabled is changed in memory only.
    if (profile.isEnabled)
        co_await m_manager.saveToPreferences();
}
