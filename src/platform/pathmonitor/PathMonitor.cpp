/*
 * Reports the network path from Qt's QNetworkInformation. The constructor loads the default
 * backend once, and currentPath reads reachability and medium each time it is called. start hooks
 * both change signals so that every change re-reads and emits the whole path. cancel unhooks them
 * and lets start run again.
 */
#include "platform/pathmonitor/PathMonitor.h"

#include <QNetworkInformation>

#include "platform/log/PlatformLog.h"

namespace {

QList<NWInterfaceType> interfacesOf(const QNetworkInformation &information)
{
    // other backends report no medium at all, or a guess
    if (information.backendName().compare(QLatin1String("networkmanager"), Qt::CaseInsensitive) != 0)
        return {};
    // Only one medium is known, so the list holds at most one entry. Bluetooth maps to other and
    // Unknown to an empty list.
    switch (information.transportMedium()) {
    case QNetworkInformation::TransportMedium::Ethernet:
        return {NWInterfaceType::wiredEthernet};
    case QNetworkInformation::TransportMedium::WiFi:
        return {NWInterfaceType::wifi};
    case QNetworkInformation::TransportMedium::Cellular:
        return {NWInterfaceType::cellular};
    case QNetworkInformation::TransportMedium::Bluetooth:
        return {NWInterfaceType::other};
    case QNetworkInformation::TransportMedium::Unknown:
        return {};
    }
    return {};
}

} // namespace

PathMonitor::PathMonitor(QObject *parent)
    : PathMonitorProtocol(parent)
{
    if (QNetworkInformation::loadDefaultBackend())
        m_information = QNetworkInformation::instance();
    else
        qCInfo(lcPlatform) << "no network information backend: the path counts as satisfied";
}

NWPath PathMonitor::currentPath() const
{
    // With no backend nothing can be observed, so the path counts as usable and start never emits.
    if (!m_information)
        return NWPath{.isSatisfied = true};
    // Every reachability except Disconnected, Unknown included, counts as satisfied.
    return NWPath{
        .isSatisfied = m_information->reachability() != QNetworkInformation::Reachability::Disconnected,
        .interfaceTypes = interfacesOf(*m_information),
    };
}

void PathMonitor::start()
{
    if (m_started || !m_information)
        return;
    m_started = true;
    const auto report = [this] { emit pathUpdated(currentPath()); };
    connect(m_information, &QNetworkInformation::reachabilityChanged, this, report);
    connect(m_information, &QNetworkInformation::transportMediumChanged, this, report);
}

void PathMonitor::cancel()
{
    if (m_information)
        disconnect(m_information, nullptr, this, nullptr);
    // Clearing the flag lets a later start connect the signals again.
    m_started = false;
}
