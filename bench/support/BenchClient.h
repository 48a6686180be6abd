#pragma once

#include <QTemporaryDir>
#include <memory>

#include "app/menubar/StatusItemProtocol.h"
#include "app/shell/VarnholdApplication.h"

// A tray icon that stays where it is put and is clicked by the bench.
class BenchStatusItem final : public StatusItemProtocol
{
public:
    QString image() const override { return m_image; }
    void setImage(const QString &path) override { m_image = path; }
    bool isVisible() const override { return true; }
    void setVisible(bool) override {}
    QRect geometry() const override { return {600, 0, 22, 22}; }
    bool isHostAvailable() const override { return true; }
    void click() { emit clicked({611, 11}); }

private:
    QString m_image;
};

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
