/*
 * Declares the concrete account-state service. It keeps the last known public IP, referral link,
 * two-factor flag and test-user flag in its own fields, and the protocol's getters hand these out
 * without doing any I/O. It reaches the gateway, keychain, user-defaults, auth, profile,
 * WebSocket, reachability, VPN-status and clock services through references passed to the
 * constructor. It therefore owns none of them, and each must outlive it. The refresh entry points
 * are coroutines returning QCoro tasks. Private helpers split the work into loading stored values,
 * wiring the services, fetching and applying a refresh, and sending the IP and two-factor values.
 */
#pragma once

#include <QDateTime>

#include "core/account/StateServiceProtocol.h"
#include "core/model/AccountRecords.h"

class Clock;
class GatewayServiceProtocol;
class KeyChainStorageProtocol;
class NetworkReachabilityServiceProtocol;
class ProfileRepositoryProtocol;
class StateAuthServiceProtocol;
class UserDefaultsStorageProtocol;
class VPNStatusServiceProtocol;
class WebSocketServiceProtocol;

class StateService final : public StateServiceProtocol
{
    Q_OBJECT
public:
    // Publishes the stored snapshot before returning.
    StateService(GatewayServiceProtocol &gatewayService, KeyChainStorageProtocol &keychainStorage,
                 UserDefaultsStorageProtocol &userDefaultsStorage, StateAuthServiceProtocol &authService,
                 ProfileRepositoryProtocol &profileRepository, WebSocketServiceProtocol &webSocketService,
                 NetworkReachabilityServiceProtocol &networkReachabilityService,
                 VPNStatusServiceProtocol &vpnStatusService, Clock &clock, QObject *parent = nullptr);

    // Each getter returns the cached field as it stands and never triggers a fetch, so a value can
    // be stale until a refresh has run.
    std::optional<QString> currentIP() const override { return m_currentIPSubject; }
    QString referralLink() const override { return m_referralLinkSubject; }
    bool twoFactorEnabled() const override { return m_twoFactorEnabledSubject; }
    bool isTestUser() const override { return m_isTestUserSubject; }
    QList<StateMember> storedMembers() const override;

    QCoro::Task<> handleAppActivation() override;
    QCoro::Task<> refreshState() override;
    QCoro::Task<> refreshMyIPThrottledForTabNavigation() override;
    QCoro::Task<> refreshStateOnAppBecameActive() override;

private:
    void loadStoredState();
    void bindServices();
    // The refresh itself; never throws.
    QCoro::Task<> fetchAndApplyState();
    void updateState(const StateData &state);
    void applyLightweightPublicIPUpdate(const QString &ip);
    // Keeps the address without tunnel current, re-fetching the gateways when it changes.
    void applyOriginalIPRule(const QString &ip);
    QCoro::Task<> refetchGateways();
    void sendCurrentIP(const std::optional<QString> &ip);
    void sendTwoFactorEnabled(bool enabled);

    // Starts false and with no recorded menu-navigation time, so nothing counts as a previous
    // refresh when the service is built.
    bool m_isRefreshing = false;
    std::optional<QDateTime> m_lastMenuNavigationStateRefreshAt;
    GatewayServiceProtocol &m_gatewayService;
    KeyChainStorageProtocol &m_keychainStorage;
    UserDefaultsStorageProtocol &m_userDefaultsStorage;
    StateAuthServiceProtocol &m_authService;
    ProfileRepositoryProtocol &m_profileRepository;
    WebSocketServiceProtocol &m_webSocketService;
    NetworkReachabilityServiceProtocol &m_networkReachabilityService;
    VPNStatusServiceProtocol &m_vpnStatusService;
    Clock &m_clock;
    bool m_lastAuthorized = false;
    // Starts empty, so currentIP() reports no address until one has been loaded or fetched.
    std::optional<QString> m_currentIPSubject;
    QString m_referralLinkSubject;
    bool m_twoFactorEnabledSubject = false;
    bool m_isTestUserSubject = false;
};
