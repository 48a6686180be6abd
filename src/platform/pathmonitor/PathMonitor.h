#pragma once

#include "platform/pathmonitor/PathMonitorProtocol.h"

class QNetworkInformation;

// The path through QNetworkInformation. Without a backend, and for every reachability but
// Disconnected, the path counts as satisfied; only the NetworkManager backend names the medium.
// Loading the backend can be put off (a cold start's first frame need not wait for it): monitors
// made meanwhile read the path as satisfied with no medium, and report the backend's once loaded.
class PathMonitor final : public PathMonitorProtocol
{
    Q_OBJECT
public:
    explicit PathMonitor(QObject *parent = nullptr);
    ~PathMonitor() override;

    // Monitors made from now on wait for loadBackend() instead of loading the backend themselves.
    static void deferBackend();
    // Loads the backend for the monitors that wait for it; nothing when none was deferred.
    static void loadBackend();

    NWPath currentPath() const override;
    void start() override;
    void cancel() override;

private:
    void attach(QNetworkInformation *information);
    void follow();

    QNetworkInformation *m_information = nullptr;
    bool m_started = false;
};
