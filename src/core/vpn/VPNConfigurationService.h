#pragma once

#include <QList>
#include <chrono>

#include "core/model/VPNError.h"
#include "core/vpn/VPNConfigurationServiceProtocol.h"
#include "platform/systemvpn/VPNProfile.h"

class Clock;
class KeyChainStorageProtocol;
class SystemVPNManagerProtocol;
class UserDefaultsStorageProtocol;

// The waits of the profile operations.
struct ConfigurationTiming
{
    std::chrono::milliseconds silentStopWait = std::chrono::seconds(1);
    std::chrono::milliseconds disconnectionPoll = std::chrono::seconds(1);
    int disconnectionPolls = 10;
    std::chrono::milliseconds restartPause = std::chrono::milliseconds(250);
};

class VPNConfigurationService final : public VPNConfigurationServiceProtocol
{
public:
    static inline const QString profileName = QStringLiteral("Varnhold");

    VPNConfigurationService(SystemVPNManagerProtocol &manager, UserDefaultsStorageProtocol &userDefaultsStorage,
                            KeyChainStorageProtocol &keychainStorage, Clock &clock, ConfigurationTiming timing = {});

    // The on-demand rules written for an option.
    static QList<NEOnDemandRuleConnect> getAutoConnectRules(AutoConnectOption option);

    QCoro::Task<> configure(QString serverDomain, QString serverIP, QString username, QString password,
                            std::optional<AutoConnectOption> autoconnectOption) override;
    QCoro::Task<> enableOnDemand() override;
    QCoro::Task<> disableOnDemand() override;
    QCoro::Task<> startExistingVPNTunnel() override;
    QCoro::Task<> stopVPNTunnel() override;
    QCoro::Task<> silentStopVPNTunnel(CancellationToken token = {}) override;
    QCoro::Task<> restartVPNTunnelKeepingOnDemand(CancellationToken token = {}) override;
    QCoro::Task<> clearConfiguration() override;
    QCoro::Task<> deleteVPNProfile(CancellationToken token = {}) override;
    QCoro::Task<> configureAutoConnect(AutoConnectOption option) override;
    QCoro::Task<> configureKillSwitch(bool enabled) override;

private:
    QCoro::Task<NEVPNProtocolIKEv2> configureIKEv2Protocol(QString serverDomain, QString serverIP, QString username,
                                                           QString password);
    // Polls until the tunnel is down, at most a fixed number of times; a cancelled wait throws.
    QCoro::Task<> waitForDisconnection(CancellationToken token);
    // Loads the stored profile; a failure throws `failure` (the platform's error when none).
    QCoro::Task<> load(std::optional<VPNError::Case> failure);
    // The in-memory profile has a protocol and is enabled.
    bool isSet() const;
    // Saves when the profile is set; a failure throws `failure`.
    QCoro::Task<> saveWhenSet(std::optional<VPNError::Case> failure);
    // Starts the tunnel, excusing a refusal while it already comes up.
    void startJudgingRefusal();
    // On-demand and the kill-switch flags off, in memory.
    void clearOnDemandAndKillSwitch();

    SystemVPNManagerProtocol &m_manager;
    UserDefaultsStorageProtocol &m_userDefaultsStorage;
    KeyChainStorageProtocol &m_keychainStorage;
    Clock &m_clock;
    ConfigurationTiming m_timing;
};
