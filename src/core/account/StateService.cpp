/*
 * Keeps the account state the app shows: the current IP, referral link, two-factor flag and
 * test-user flag. It fills these first from the stored state, then refreshes them from the profile
 * service on activation, on sign-in and on tab changes. Each result is written back to storage.
 * When the tunnel is not up and the address is new, that address is recorded as the original one
 * and gateways are re-fetched. A refresh that fails or finds the user signed out falls back to the
 * stored state.
 */
#include "core/account/StateService.h"

#include <QPointer>

#include "core/account/AccountLog.h"
#include "core/account/StateAuthServiceProtocol.h"
#include "core/api/clients/profile/ProfileRepository.h"
#include "foundation/async/StartDetached.h"
#include "foundation/clock/Clock.h"
#include "core/gateway/GatewayServiceProtocol.h"
#include "core/settings/UserDefaultsStorageProtocol.h"
#include "core/socket/WebSocketServiceProtocol.h"
#include "core/tokens/KeyChainStorageProtocol.h"
#include "core/vpn/NetworkReachabilityServiceProtocol.h"
#include "core/vpn/VPNStatusServiceProtocol.h"

using namespace std::chrono_literals;

namespace {
constexpr auto activationDelay = 1500ms;
// Minimum gap between tab-navigation IP refreshes; a request within 10 s of the last one does
// nothing.
constexpr auto tabNavigationInterval = 10s;
} // namespace

StateService::StateService(GatewayServiceProtocol &gatewayService, KeyChainStorageProtocol &keychainStorage,
                           UserDefaultsStorageProtocol &userDefaultsStorage, StateAuthServiceProtocol &authService,
                           ProfileRepositoryProtocol &profileRepository, WebSocketServiceProtocol &webSocketService,
                           NetworkReachabilityServiceProtocol &networkReachabilityService,
                           VPNStatusServiceProtocol &vpnStatusService, Clock &clock, QObject *parent)
    : StateServiceProtocol(parent)
    , m_gatewayService(gatewayService)
    , m_keychainStorage(keychainStorage)
    , m_userDefaultsStorage(userDefaultsStorage)
    , m_authService(authService)
    , m_profileRepository(profileRepository)
    , m_webSocketService(webSocketService)
    , m_networkReachabilityService(networkReachabilityService)
    , m_vpnStatusService(vpnStatusService)
    , m_clock(clock)
{
    // Stored values are published before the sign-in binding, so listeners see the last known
    // state even if no refresh ever runs.
    loadStoredState();
    bindServices();
}

QList<StateMember> StateService::storedMembers() const
{
    return {
        {QStringLiteral("isRefreshing"), m_isRefreshing},
        {QStringLiteral("lastMenuNavigationStateRefreshAt"),
         m_lastMenuNavigationStateRefreshAt ? QVariant(*m_lastMenuNavigationStateRefreshAt) : QVariant()},
        {QStringLiteral("currentIPSubject"), m_currentIPSubject ? QVariant(*m_currentIPSubject) : QVariant()},
        {QStringLiteral("referralLinkSubject"), m_referralLinkSubject},
        {QStringLiteral("twoFactorEnabledSubject"), m_twoFactorEnabledSubject},
        {QStringLiteral("isTestUserSubject"), m_isTestUserSubject},
    };
}

QCoro::Task<> StateService::handleAppActivation()
{
    QPointer self(this);
    // After the 1.5 s wait, the refresh runs only if this object still exists.
    co_await m_clock.sleep(activationDelay, this);
    if (self)
        co_await refreshState();
}

QCoro::Task<> StateService::refreshStateOnAppBecameActive()
{
    co_await refreshState();
}

QCoro::Task<> StateService::refreshState()
{
    if (m_isRefreshing)
        co_return;  // the running refresh serves this caller too
    // The flag is cleared only when the object survives the await; a destroyed object is never
    // touched again.
    m_isRefreshing = true;
    QPointer self(this);
    co_await fetchAndApplyState();
    if (self)
        m_isRefreshing = false;
}

QCoro::Task<> StateService::fetchAndApplyState()
{
    // When signed out, the stored state is republished and nothing is fetched.
    if (!m_authService.isAuthorized()) {
        loadStoredState();
        co_return;
    }
    // Without a working network, the published values stay as they are.
    if (!m_networkReachabilityService.isActuallyConnected())
        co_return;
    QPointer self(this);
    std::optional<StateData> state;
    // An exception from the state fetch, the token read or the socket connect discards the fetched
    // state, so a failure at any step shows the stored state instead.
    try {
        state = co_await m_profileRepository.fetchState();
        if (!self)
            co_return;
        const auto tokens = co_await m_keychainStorage.getTokenDataModel();
        if (!self)
            co_return;
        if (tokens)
            m_authService.processToken(tokens->accessToken);
        co_await m_webSocketService.connect();
    } catch (const std::exception &error) {
        qCWarning(lcAccount) << "account state refresh failed:" << error.what();
        state.reset();
    }
    if (!self)
        co_return;
    if (state)
        updateState(*state);
    else
        loadStoredState();
}

void StateService::updateState(const StateData &state)
{
    sendCurrentIP(state.ip);
    m_referralLinkSubject = state.referralLink;
    emit referralLinkChanged(m_referralLinkSubject);
    sendTwoFactorEnabled(state.twoFactorEnabled);
    m_isTestUserSubject = state.isTest;
    emit isTestUserChanged(m_isTestUserSubject);

    // The stored snapshot keeps the address, the time of this update and the two-factor flag; the
    // link and the test flag are not part of it.
    m_userDefaultsStorage.setStoredState(
        StoredState{.lastIP = state.ip, .lastUpdateDate = m_clock.now(), .twoFactorEnabled = state.twoFactorEnabled});
    // The first link the service hands out is the one kept.
    if (!m_userDefaultsStorage.referralLink())
        m_userDefaultsStorage.setReferralLink(state.referralLink);
    applyOriginalIPRule(state.ip);
}

QCoro::Task<> StateService::refreshMyIPThrottledForTabNavigation()
{
    const QDateTime now = m_clock.now();
    // Example: after a run at 0 s, a call at 9.9 s returns at once, and one at 10 s goes ahead,
    // since 10 000 ms is not below the interval.
    if (m_lastMenuNavigationStateRefreshAt
        && m_lastMenuNavigationStateRefreshAt->msecsTo(now) < std::chrono::milliseconds(tabNavigationInterval).count())
        co_return;
    m_lastMenuNavigationStateRefreshAt = now;  // counts even when nothing is fetched below
    if (!m_authService.isAuthorized() || !m_networkReachabilityService.isActuallyConnected())
        co_return;
    QPointer self(this);
    QString ip;
    try {
        ip = co_await m_profileRepository.fetchMyIP();
    } catch (const std::exception &error) {
        qCInfo(lcAccount) << "public IP refresh failed:" << error.what();
        co_return;
    }
    if (self && !ip.isEmpty())
        applyLightweightPublicIPUpdate(ip);
}

void StateService::applyLightweightPublicIPUpdate(const QString &ip)
{
    sendCurrentIP(ip);
    // Only an existing stored snapshot is updated; without one, the address is published but not
    // stored.
    if (auto stored = m_userDefaultsStorage.storedState()) {
        stored->lastIP = ip;
        stored->lastUpdateDate = m_clock.now();
        m_userDefaultsStorage.setStoredState(stored);
    }
    applyOriginalIPRule(ip);
}

void StateService::applyOriginalIPRule(const QString &ip)
{
    // Through the tunnel the address is the server's, not the user's own.
    if (int(m_vpnStatusService.connectionStatus()) >= int(NEVPNStatus::connected))
        return;
    // Past the status check, the address is the user's own. An unchanged address does nothing; a
    // new one is stored and starts a gateway re-fetch in the background.
    if (m_userDefaultsStorage.originalIPAddress() == ip)
        return;
    m_userDefaultsStorage.setOriginalIPAddress(ip);
    startDetached(refetchGateways(), this, "gateway re-fetch after an address change");
}

QCoro::Task<> StateService::refetchGateways()
{
    // Failures are only logged. The original address is already stored, so the same address will
    // not start another re-fetch.
    try {
        co_await m_gatewayService.fetchGateways();
    } catch (const std::exception &error) {
        qCInfo(lcAccount) << "gateway re-fetch after an address change failed:" << error.what();
    }
}

void StateService::loadStoredState()
{
    const auto stored = m_userDefaultsStorage.storedState();
    if (!stored)
        return;
    sendCurrentIP(stored->lastIP);
    sendTwoFactorEnabled(stored->twoFactorEnabled);
}

void StateService::bindServices()
{
    // Remembers the starting state so that only a real change of sign-in triggers work, not a
    // repeated signal.
    m_lastAuthorized = m_authService.isAuthorized();
    QObject::connect(&m_authService, &StateAuthServiceProtocol::isAuthorizedChanged, this, [this](bool authorized) {
        if (authorized == m_lastAuthorized)
            return;
        m_lastAuthorized = authorized;
        // Signing in starts a full refresh; signing out disconnects the web socket and leaves the
        // published values as they are.
        if (authorized)
            startDetached(refreshState(), this, "account state refresh after sign-in");
        else
            m_webSocketService.disconnect();
    });
}

void StateService::sendCurrentIP(const std::optional<QString> &ip)
{
    m_currentIPSubject = ip;
    emit currentIPChanged(ip);
}

void StateService::sendTwoFactorEnabled(bool enabled)
{
    m_twoFactorEnabledSubject = enabled;
    emit twoFactorEnabledChanged(enabled);
}
