/*
 * Watches the tunnel's status and keeps two addresses apart. When the tunnel goes down, it clears
 * the published address and stores the user's own address. When it comes up, it polls with
 * doubling delays until a reply differs from that stored address, then publishes it. Each kind of
 * run has a CancellationToken that is replaced on every new run. After every await, the code
 * rechecks the QPointer, the token and the live status.
 */
#include "core/account/IPMonitoringService.h"

#include <QPointer>

#include "core/account/AccountLog.h"
#include "core/api/clients/profile/ProfileRepository.h"
#include "foundation/async/StartDetached.h"
#include "foundation/clock/Clock.h"
#include "core/settings/UserDefaultsStorageProtocol.h"
#include "core/tokens/KeyChainStorageProtocol.h"
#include "core/vpn/VPNStatusServiceProtocol.h"

IPMonitoringService::IPMonitoringService(VPNStatusServiceProtocol &vpnStatusService,
                                         ProfileRepositoryProtocol &profileRepository,
                                         UserDefaultsStorageProtocol &userDefaultsStorage,
                                         KeyChainStorageProtocol &keyChainStorage, Clock &clock, Timing timing,
                                         QObject *parent)
    : IPMonitoringServiceProtocol(parent)
    , m_vpnStatusService(vpnStatusService)
    , m_profileRepository(profileRepository)
    , m_userDefaultsStorage(userDefaultsStorage)
    , m_keyChainStorage(keyChainStorage)
    , m_clock(clock)
    , m_timing(timing)
{
    QObject::connect(&m_vpnStatusService, &VPNStatusServiceProtocol::connectionStatusChanged, this,
                     &IPMonitoringService::handleStatus);
    // m_lastStatus is still none here, so this first status is always handled, even when it is
    // disconnected.
    handleStatus(m_vpnStatusService.connectionStatus());
}

void IPMonitoringService::handleStatus(NEVPNStatus status)
{
    // A repeated status is ignored, so a duplicate signal does not restart a run.
    if (m_lastStatus == status)
        return;
    m_lastStatus = status;
    switch (status) {
    case NEVPNStatus::disconnected:
        // Stops the through-tunnel poll before publishing none, so a late reply cannot republish
        // an address.
        m_currentIPRefresh.cancel();
        sendCurrentIP(std::nullopt);
        m_userIPFetch.cancel();
        // A fresh token for the new fetch; the old token stays cancelled and stops the previous
        // fetch if it resumes.
        m_userIPFetch = CancellationToken();
        startDetached(fetchAndSaveUserIP(m_userIPFetch), this, "address without the tunnel");
        break;
    case NEVPNStatus::connected:
        // The next request must open a new connection, through the tunnel.
        m_profileRepository.invalidateConnectionsForIPCheck();
        startDetached(refreshIPAddress(), this, "address through the tunnel");
        break;
    case NEVPNStatus::invalid:
    case NEVPNStatus::connecting:
    case NEVPNStatus::reasserting:
    case NEVPNStatus::disconnecting:
        break;
    }
}

QCoro::Task<> IPMonitoringService::fetchAndSaveUserIP(CancellationToken token)
{
    if (m_vpnStatusService.connectionStatus() != NEVPNStatus::disconnected)
        co_return;
    QPointer self(this);
    const bool signedIn = co_await hasAccessToken(); // not inside ||: g++ 12 mishandles that
    if (!self || !signedIn)
        co_return;
    QString ip;
    try {
        ip = co_await m_profileRepository.fetchMyIP();
    } catch (const std::exception &error) {
        qCInfo(lcAccount) << "address without tunnel unknown:" << error.what();
        co_return;
    }
    // A reply that arrives after the tunnel came up may already be the tunnel's address.
    if (!self || token.isCancelled() || m_vpnStatusService.connectionStatus() != NEVPNStatus::disconnected
        || ip.isEmpty())
        co_return;
    m_userDefaultsStorage.setDefaultIPWithoutVPN(ip);
}

QCoro::Task<> IPMonitoringService::refreshIPAddress()
{
    m_currentIPRefresh.cancel();
    m_currentIPRefresh = CancellationToken();
    co_await refreshIPAddress(m_currentIPRefresh);
}

QCoro::Task<> IPMonitoringService::refreshIPAddress(CancellationToken token)
{
    if (token.isCancelled() || !isConnected())
        co_return;
    QPointer self(this);
    const bool signedIn = co_await hasAccessToken(); // not inside ||: g++ 12 mishandles that
    if (!self || !signedIn || token.isCancelled())
        co_return;
    // Example with the default Timing: the waits run 500 ms, 1 s, 2 s, … 32 s, then 60 s each,
    // since 64 s is capped at maximumRetryInterval.
    std::chrono::milliseconds interval = m_timing.retryInterval;
    while (isConnected()) {
        std::optional<QString> ip;
        try {
            ip = co_await m_profileRepository.fetchMyIP();
        } catch (const std::exception &error) {
            qCInfo(lcAccount) << "address through the tunnel not known yet:" << error.what();
        }
        if (!self || token.isCancelled() || !isConnected())
            co_return;
        // A reply equal to the stored address without tunnel has not yet gone through the tunnel,
        // so it is not published and the loop retries. A failed or empty reply also retries.
        if (ip && !ip->isEmpty() && ip != m_userDefaultsStorage.defaultIPWithoutVPN()) {
            sendCurrentIP(ip);
            co_return;
        }
        // Drops pooled connections so the next try opens a new one, which may then go through the
        // tunnel.
        m_profileRepository.invalidateConnectionsForIPCheck();
        co_await m_clock.sleep(interval, this);
        if (!self || token.isCancelled())
            co_return;
        interval = std::min(interval * 2, m_timing.maximumRetryInterval);
    }
}

// A missing token model, an empty access token or a keychain error all count as signed out.
QCoro::Task<bool> IPMonitoringService::hasAccessToken()
{
    try {
        const auto tokens = co_await m_keyChainStorage.getTokenDataModel();
        co_return tokens && !tokens->accessToken.isEmpty();
    } catch (const std::exception &error) {
        qCInfo(lcAccount) << "no tokens for the address check:" << error.what();
        co_return false;
    }
}

bool IPMonitoringService::isConnected() const
{
    return m_vpnStatusService.connectionStatus() == NEVPNStatus::connected;
}

// Keeps the value for currentIP() and emits it, with none included.
void IPMonitoringService::sendCurrentIP(const std::optional<QString> &ip)
{
    m_currentIPSubject = ip;
    emit currentIPChanged(ip);
}
