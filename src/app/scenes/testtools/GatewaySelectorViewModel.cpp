/*
 * Keeps the picker's whole state in one output value that QML reads as a unit: the rows built from
 * data centres, the marked host, and the loading and empty flags. The constructor fills it from
 * the gateways the service already knows, or from the built-in list when it knows none. Appearing
 * with nothing listed, or an explicit request, starts a detached fetch whose result replaces the
 * rows. Every change copies the current output, edits the copy and goes through setOutput, which
 * emits only when the new value differs.
 */
#include "app/scenes/testtools/GatewaySelectorViewModel.h"

#include <QPointer>
#include <exception>

#include "app/scenes/testtools/TestToolsLog.h"
#include "app/utilities/UserCharacters.h"
#include "core/gateway/GatewayServiceProtocol.h"
#include "core/links/LinksServiceProtocol.h"
#include "foundation/async/StartDetached.h"
#include "resources/assets/AssetCatalog.h"

namespace {
QList<DataCenterInfo> parsed(const QList<GatewayModel> &gateways)
{
    QList<DataCenterInfo> dataCenters;
    for (const GatewayModel &gateway : gateways)
        dataCenters.append(DataCenterInfo::parseFromHostname(gateway.name));
    return dataCenters;
}

DataCenterRow rowOf(const DataCenterInfo &dataCenter)
{
    // the flag is looked up by the country as the host table names it; most names find none
    return {dataCenter.hostname, dataCenter.city + QStringLiteral(", ") + dataCenter.country,
            leadingUserCharacters(dataCenter.country, 2), AssetCatalog::application().flagUrl(dataCenter.country)};
}
} // namespace

GatewaySelectorViewModel::GatewaySelectorViewModel(std::shared_ptr<GatewayServiceProtocol> gatewayService,
                                                   std::shared_ptr<LinksServiceProtocol> linksService,
                                                   QObject *parent)
    : QObject(parent)
    , m_gatewayService(std::move(gatewayService))
    , m_linksService(std::move(linksService))
{
    m_output.selectedGateway = currentHostname();
    const QList<GatewayModel> available = m_gatewayService->availableGateways();
    // An empty service list falls back to the built-in data centres, so handleOnAppear fetches
    // only when that list is empty too.
    setDataCenters(available.isEmpty() ? DataCenterInfo::getAllDataCenters() : parsed(available));
}

void GatewaySelectorViewModel::handleOnAppear()
{
    if (m_dataCenters.isEmpty())
        fetchGateways();
}

void GatewaySelectorViewModel::fetchGateways()
{
    // A call while a fetch is running does nothing, so repeated taps never start parallel fetches.
    if (m_output.isLoading)
        return;
    auto next = m_output;
    next.isLoading = true;
    next.showsEmptyState = false;
    setOutput(next);
    startDetached(fetch(), this, "gateway fetch");
}

QCoro::Task<> GatewaySelectorViewModel::fetch()
{
    // Taken before the wait, because `this` may be deleted while the fetch is suspended and only
    // this guard reveals it afterwards.
    QPointer self(this);
    // the service applies the fetched list even when the sheet has closed meanwhile
    GatewayServiceProtocol &service = *m_gatewayService;
    QList<GatewayModel> gateways;
    bool fetched = false;
    QString failure;
    try {
        gateways = co_await service.fetchGateways();
        fetched = true;
    } catch (const std::exception &error) {
        failure = QString::fromUtf8(error.what());
    } catch (...) {
        failure = QStringLiteral("unknown error");
    }
    if (!fetched)
        qCInfo(lcTestTools).noquote() << QStringLiteral("Failed to fetch gateways: ") + failure;
    // The failure line above is logged even for a closed sheet; everything below touches members,
    // so the coroutine stops here.
    if (!self)
        co_return;
    // An empty or failed result keeps the current rows rather than clearing them, and a failure
    // also leaves the mark where it was.
    if (fetched && !gateways.isEmpty())
        setDataCenters(parsed(gateways));
    auto next = m_output;
    // the service has made another gateway current: the mark follows it
    if (fetched)
        next.selectedGateway = currentHostname();
    next.isLoading = false;
    // Recomputed here because setDataCenters ran while isLoading was still true, so it left this
    // flag off.
    next.showsEmptyState = m_dataCenters.isEmpty();
    setOutput(next);
}

void GatewaySelectorViewModel::selectDataCenter(const QString &hostname)
{
    // The mark takes the hostname exactly as passed, rather than reading it back through
    // currentHostname.
    m_gatewayService->setCurrentGateway(GatewayModel{hostname});
    auto next = m_output;
    next.selectedGateway = hostname;
    setOutput(next);
}

QString GatewaySelectorViewModel::extractHostname(const QString &text, const QString &httpsPrefix)
{
    // Example: a text with scheme, host h and port 8443 gives "h:8443"; without a port, just "h".
    const QUrl url(text, QUrl::StrictMode);
    if (url.isValid() && !url.host().isEmpty()) {
        // the port tells apart gateways on one host
        return url.port() < 0 ? url.host() : url.host() + QLatin1Char(':') + QString::number(url.port());
    }
    QString rest = text;
    if (!httpsPrefix.isEmpty())
        rest.remove(httpsPrefix);
    rest.remove(QStringLiteral("http://"));
    const QStringList pieces = rest.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    return pieces.isEmpty() ? QString() : pieces.first();
}

QString GatewaySelectorViewModel::currentHostname() const
{
    return extractHostname(m_gatewayService->currentGateway().name, m_linksService->httpsPrefix());
}

void GatewaySelectorViewModel::setDataCenters(QList<DataCenterInfo> dataCenters)
{
    m_dataCenters = std::move(dataCenters);
    auto next = m_output;
    next.dataCenters.clear();
    for (const DataCenterInfo &dataCenter : std::as_const(m_dataCenters))
        next.dataCenters.append(rowOf(dataCenter));
    // Stays false while loading, so the empty state never shows during a fetch; fetch sets it
    // again when it finishes.
    next.showsEmptyState = m_dataCenters.isEmpty() && !next.isLoading;
    setOutput(next);
}

void GatewaySelectorViewModel::setOutput(const GatewaySelectorOutput &next)
{
    // Compared field by field through the defaulted operator==, so an update that changes nothing
    // sends no notification to QML.
    if (next == m_output)
        return;
    m_output = next;
    emit outputChanged();
}
