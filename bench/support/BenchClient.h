#pragma once

#include <QTemporaryDir>
#include <memory>

#include "app/shell/VarnholdApplication.h"
#include "bench/support/BenchStatusItem.h"

// The client as its executable assembles it, on folders of its own, an in-memory secret store and
// the simulated system VPN; no service answers it, so nothing measured waits for one.
class BenchClient
{
public:
    BenchClient();

    VarnholdApplication &application() { return *m_application; }
    // Made shortly after launch, as the tray icon is.
    BenchStatusItem *statusItem() const { return m_statusItem; }

private:
    QTemporaryDir m_home;
    BenchStatusItem *m_statusItem = nullptr;
    std::unique_ptr<VarnholdApplication> m_application;
};
