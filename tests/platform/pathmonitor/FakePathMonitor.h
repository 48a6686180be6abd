#pragma once

#include "platform/pathmonitor/PathMonitorProtocol.h"

// A network path set by the test; every set reports an update, as the platform does.
class FakePathMonitor final : public PathMonitorProtocol
{
public:
    explicit FakePathMonitor(NWPath path = wired()) : m_path(std::move(path)) {}

    static NWPath wired() { return {true, {NWInterfaceType::wiredEthernet}}; }
    static NWPath wifi() { return {true, {NWInterfaceType::wifi}}; }
    static NWPath offline() { return {false, {}}; }

    NWPath currentPath() const override { return m_path; }
    void start() override { ++starts; }
    void cancel() override { ++cancels; }

    void setPath(const NWPath &path)
    {
        m_path = path;
        emit pathUpdated(path);
    }

    int starts = 0;
    int cancels = 0;

private:
    NWPath m_path;
};
