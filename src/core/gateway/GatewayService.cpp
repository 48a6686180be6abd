/*
 * Keeps the current API gateway and the fetched gateway list. The constructor restores the stored
 * gateway, and fetchGateways replaces the list and makes its first entry current.
 * setCurrentGateway and removeCurrentGatewayFromList change the current gateway directly, and
 * optimalBaseUrl ranks a location's gateways by their place in the list. Each of these changes
 * emits currentGatewayChanged. firstOrDefault falls back to the default gateway URL whenever the
 * list is empty.
 */
#include "core/gateway/GatewayService.h"

#include <QPointer>
#include <algorithm>

#include "core/gateway/GatewayRepository.h"
#include "core/settings/UserDefaultsStorageProtocol.h"
#include "core/vpn/VPNStatusServiceProtocol.h"

namespace {
const QString httpsPrefix = QStringLiteral("https://");

QString stripped(const QString &name)
{
    return name.startsWith(httpsPrefix) ? name.mid(httpsPrefix.size()) : name;
}
} // namespace

GatewayService::GatewayService(GatewayRepositoryProtocol &gatewayRepository,
                               UserDefaultsStorageProtocol &userDefaultsStorage,
                               VPNStatusServiceProtocol &vpnStatusService, QString defaultGatewayURL, QObject *parent)
    : GatewayServiceProtocol(parent)
    , m_gatewayRepository(gatewayRepository)
    , m_userDefaultsStorage(userDefaultsStorage)
    , m_vpnStatusService(vpnStatusService)
    , m_defaultGatewayURL(std::move(defaultGatewayURL))
    , m_currentGateway{m_defaultGatewayURL}
{
    // A stored gateway replaces the default set in the initializer list, and no signal is emitted
    // here.
    if (const std::optional<GatewayModel> stored = m_userDefaultsStorage.currentGateway())
        m_currentGateway = *stored;
}

QString GatewayService::normalized(const QString &name)
{
    return gatewayBaseURL(name);
}

QCoro::Task<QList<GatewayModel>> GatewayService::fetchGateways()
{
    // The QPointer shows whether the service was destroyed while the coroutine was suspended.
    // Members are touched only after that check. A throwing fetch leaves here before any state
    // changes.
    QPointer self(this);
    QList<GatewayModel> gateways = co_await m_gatewayRepository.fetchGateways();
    if (!self)
        co_return gateways;  // the service went while its list was fetched: nothing of it to update
    m_availableGateways = gateways;
    // A fetch always resets the current gateway to the new first entry, even if an earlier choice
    // is still listed.
    m_currentGateway = firstOrDefault();
    emit currentGatewayChanged(m_currentGateway);
    m_userDefaultsStorage.setCurrentGateway(m_currentGateway);
    emit gatewaysFetched();
    co_return gateways;
}

void GatewayService::setCurrentGateway(const GatewayModel &gateway)
{
    // The stored name is normalised, so a name passed without the prefix is kept and persisted
    // with it.
    m_currentGateway = GatewayModel{normalized(gateway.name)};
    emit currentGatewayChanged(m_currentGateway);
    m_userDefaultsStorage.setCurrentGateway(m_currentGateway);
}

void GatewayService::removeCurrentGatewayFromList()
{
    // a gateway that fails while the tunnel comes up may only be unreachable for that moment
    if (m_vpnStatusService.connectionStatus() == NEVPNStatus::connecting)
        return;
    const QString failed = m_currentGateway.name;
    // Removes every entry with the failed name, duplicates included. The current gateway then
    // falls to the new first entry, or to the default when none is left.
    m_availableGateways.removeIf([&](const GatewayModel &gateway) { return gateway.name == failed; });
    m_currentGateway = firstOrDefault();
    emit currentGatewayChanged(m_currentGateway);
}

QString GatewayService::optimalBaseUrl(const ServerObjectPtr &server) const
{
    // Without a location, or when it names no gateways, the current gateway's base URL is used.
    if (!server || !server->apiGateways() || server->apiGateways()->isEmpty())
        return baseURL();
    QStringList listed;
    for (const GatewayModel &gateway : m_availableGateways)
        listed.append(stripped(gateway.name));
    // A candidate's rank is its index in the fetched list, with prefixes ignored. Unlisted names
    // rank after all listed ones. For example, with list [a, b] and candidates [c, b, a], the
    // ranks are 2, 1 and 0, so a wins. If no candidate is listed, all tie and the first candidate
    // wins.
    const auto rank = [&](const QString &name) {
        const qsizetype position = listed.indexOf(stripped(name));
        return position < 0 ? listed.size() : position;
    };
    const QStringList &candidates = *server->apiGateways();
    // min_element keeps the first of equal ranks: the server's own order breaks ties
    const auto best = std::min_element(candidates.begin(), candidates.end(),
                                       [&](const QString &a, const QString &b) { return rank(a) < rank(b); });
    // The result always carries the https prefix, whether or not the candidate had it.
    return httpsPrefix + stripped(*best);
}

GatewayModel GatewayService::firstOrDefault() const
{
    return m_availableGateways.isEmpty() ? GatewayModel{m_defaultGatewayURL} : m_availableGateways.first();
}
