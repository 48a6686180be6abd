#pragma once

#include "app/menubar/StatusItemProtocol.h"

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
