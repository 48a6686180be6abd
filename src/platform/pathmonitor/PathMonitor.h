#pragma once

#include "platform/pathmonitor/PathMonitorProtocol.h"

class QNetworkInformation;

// The path through QNetworkInformation. Without a backend, and for every reachability but
// Disconnected, the path counts as satisfied; only the NetworkManager backend names the medium.
class PathMonitor final : public PathMonitorProtocol
{
    Q_OBJECT
public:
    explicit PathMonitor(QObject *parent = nullptr);

    NWPath currentPath() const override;
    void start() override;
    void cancel() override;

private:
    QNetworkInformation *m_information = nullptr;
    bool m_started = false;
};
