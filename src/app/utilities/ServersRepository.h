#pragma once

#include <QList>
#include <QString>
#include <memory>
#include <optional>
#include <utility>

#include "app/records/VPNServerLocation.h"
#include "app/utilities/ServersDataSource.h"

namespace ServerList {

// The gateway hosts with their ping, as the repository would keep them.
using DataCenterPings = QList<std::pair<QString, std::optional<int>>>;

// The screens' own server records over the data source (not the core's servers repository).
// Nothing fills them yet: the lists stay empty and no server is the last connected.
class ServersRepositoryProtocol
{
public:
    virtual ~ServersRepositoryProtocol() = default;
    virtual const QList<CommonModels::VPNServerLocation> &servers() const = 0;
    virtual const std::optional<CommonModels::VPNServerLocation> &lastConnectedServer() const = 0;
    virtual const QList<QList<CommonModels::VPNServerLocation>> &grouppedServers() const = 0;
    virtual const DataCenterPings &dataCenters() const = 0;
};

class ServersRepository final : public ServersRepositoryProtocol
{
public:
    explicit ServersRepository(std::unique_ptr<ServersDataSourceProtocol> ds) : m_ds(std::move(ds)) {}

    const QList<CommonModels::VPNServerLocation> &servers() const override { return m_servers; }
    const std::optional<CommonModels::VPNServerLocation> &lastConnectedServer() const override
    {
        return m_lastConnectedServer;
    }
    const QList<QList<CommonModels::VPNServerLocation>> &grouppedServers() const override { return m_grouppedServers; }
    const DataCenterPings &dataCenters() const override { return m_dataCenters; }

private:
    QList<CommonModels::VPNServerLocation> m_servers;
    std::optional<CommonModels::VPNServerLocation> m_lastConnectedServer;
    const std::unique_ptr<ServersDataSourceProtocol> m_ds;
    QList<QList<CommonModels::VPNServerLocation>> m_grouppedServers;
    DataCenterPings m_dataCenters;
};

} // namespace ServerList
