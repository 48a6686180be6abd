/*
 * Declares the tunnel-aware address monitor. It borrows its five services by reference, so they
 * must outlive it. It keeps the last status seen, the published address and one cancellation token
 * for each kind of run.
 */
#pragma once

#include <chrono>

#include "core/account/IPMonitoringServiceProtocol.h"
#include "core/api/session/CancellationToken.h"
#include "platform/systemvpn/NEVPNStatus.h"

class Clock;
class KeyChainStorageProtocol;
class ProfileRepositoryProtocol;
class UserDefaultsStorageProtocol;
class VPNStatusServiceProtocol;

class IPMonitoringService final : public IPMonitoringServiceProtocol
{
    Q_OBJECT
public:
    struct Timing
    {
        // The first wait between tries; each later wait doubles.
        std::chrono::milliseconds retryInterval{500};
        // The retries double up to this, so a tunnel that keeps the old address is not hammered.
        std::chrono::milliseconds maximumRetryInterval = std::chrono::seconds(60);
    };

    // Handles the tunnel's current status before returning.
    IPMonitoringService(VPNStatusServiceProtocol &vpnStatusService, ProfileRepositoryProtocol &profileRepository,
                        UserDefaultsStorageProtocol &userDefaultsStorage, KeyChainStorageProtocol &keyChainStorage,
                        Clock &clock, Timing timing, QObject *parent = nullptr);

    std::optional<QString> currentIP() const override { return m_currentIPSubject; }
    QCoro::Task<> refreshIPAddress() override;

private:
    void handleStatus(NEVPNStatus status);
    // Learns the address without tunnel; never published.
    QCoro::Task<> fetchAndSaveUserIP(CancellationToken token);
    // The polling body. The public overload replaces m_currentIPRefresh and passes the new token
    // here.
    QCoro::Task<> refreshIPAddress(CancellationToken token);
    QCoro::Task<bool> hasAccessToken();
    bool isConnected() const;
    void sendCurrentIP(const std::optional<QString> &ip);

    VPNStatusServiceProtocol &m_vpnStatusService;
    ProfileRepositoryProtocol &m_profileRepository;
    UserDefaultsStorageProtocol &m_userDefaultsStorage;
    KeyChainStorageProtocol &m_keyChainStorage;
    Clock &m_clock;
    Timing m_timing;
    // None until the first status is handled, which lets the constructor's call pass the equality
    // check.
    std::optional<NEVPNStatus> m_lastStatus;
    // What currentIP() returns; it is set only through sendCurrentIP().
    std::optional<QString> m_currentIPSubject;
    CancellationToken m_currentIPRefresh;
    CancellationToken m_userIPFetch;
};
