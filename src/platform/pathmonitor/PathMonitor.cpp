#include "platform/pathmonitor/PathMonitor.h"

#include <QNetworkInformation>
#include <utility>

#include "platform/log/PlatformLog.h"

namespace {

QList<NWInterfaceType> interfacesOf(const QNetworkInformation &information)
{
    // other backends report no medium at all, or a guess
    if (information.backendName().compare(QLatin1String("networkmanager"), Qt::CaseInsensitive) != 0)
        return {};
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

bool backendDeferred = false;
QList<PathMonitor *> monitorsWaitingForBackend;

QNetworkInformation *loadedBackend()
{
    if (QNetworkInformation::loadDefaultBackend())
        return QNetworkInformation::instance();
    qCInfo(lcPlatform) << "no network information backend: the path counts as satisfied";
    return nullptr;
}

} // namespace

PathMonitor::PathMonitor(QObject *parent)
    : PathMonitorProtocol(parent)
{
    if (backendDeferred)
        monitorsWaitingForBackend.append(this);
    else
        m_information = loadedBackend();
}

PathMonitor::~PathMonitor()
{
    monitorsWaitingForBackend.removeOne(this);
}

void PathMonitor::deferBackend()
{
    backendDeferred = true;
}

void PathMonitor::loadBackend()
{
    if (!std::exchange(backendDeferred, false))
        return;
    QNetworkInformation *information = loadedBackend();
    for (PathMonitor *monitor : std::exchange(monitorsWaitingForBackend, {}))
        monitor->attach(information);
}

void PathMonitor::attach(QNetworkInformation *information)
{
    const NWPath assumed = currentPath();
    m_information = information;
    if (!m_started || !m_information)
        return;
    follow();
    if (currentPath() != assumed)
        emit pathUpdated(currentPath());
}

NWPath PathMonitor::currentPath() const
{
    if (!m_information)
        return NWPath{.isSatisfied = true};
    return NWPath{
        .isSatisfied = m_information->reachability() != QNetworkInformation::Reachability::Disconnected,
        .interfaceTypes = interfacesOf(*m_information),
    };
}

void PathMonitor::start()
{
    if (m_started)
        return;
    m_started = true;
    if (m_information)
        follow();
}

void PathMonitor::follow()
{
    const auto report = [this] { emit pathUpdated(currentPath()); };
    connect(m_information, &QNetworkInformation::reachabilityChanged, this, report);
    connect(m_information, &QNetworkInformation::transportMediumChanged, this, report);
}

void PathMonitor::cancel()
{
    if (m_information)
        disconnect(m_information, nullptr, this, nullptr);
    m_started = false;
}
